# The browser build. The program's errors are C++ exceptions, caught where Qt
# calls in (they never cross Qt's own frames), so its code is built with
# exception catching on, which emscripten leaves off unless asked.
add_compile_options(-fexceptions)
add_link_options("SHELL:-s DISABLE_EXCEPTION_CATCHING=0")
