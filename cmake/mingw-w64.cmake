# CMake toolchain file: cross-compile for Windows x64 with Debian's MinGW-w64,
# using the POSIX thread model compilers (std::thread, std::mutex work with them).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake ...
# A Qt built with this file (scripts/windows-qt.sh) has its own copy of it, which
# its qt-cmake loads before adding the Qt prefix to the search roots.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEMBREL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEMBREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEMBREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEMBREL_MINGW_TRIPLE}-windres)

# Libraries, headers and CMake packages come from the MinGW tree (and from any root
# a caller adds, as Qt's toolchain file does with its own prefix); programs such as
# moc, rcc and uic run on the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZEMBREL_MINGW_TRIPLE})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
