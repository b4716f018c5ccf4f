# AddressSanitizer and UndefinedBehaviorSanitizer for every target of ours.
# Qt and the system libraries stay as Debian built them; scripts/sanitize.sh
# runs the test suite on a build made with this on.
option(ZEMBREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ZEMBREL_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "ZEMBREL_SANITIZE needs GCC or Clang")
  endif()
  # Any undefined behaviour ends the program, so a test cannot pass over it.
  set(zembrel_sanitize_flags
      -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${zembrel_sanitize_flags})
  add_link_options(${zembrel_sanitize_flags})
endif()

# The libFuzzer targets in fuzz/: our code is instrumented for coverage and
# checked by both sanitizers; the targets themselves link libFuzzer's main.
option(ZEMBREL_FUZZ "Build the libFuzzer targets (Clang only)" OFF)

if(ZEMBREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZEMBREL_FUZZ needs Clang, for libFuzzer")
  endif()
  set(zembrel_fuzz_flags
      -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${zembrel_fuzz_flags} -g)
  add_link_options(${zembrel_fuzz_flags})
endif()
