# The browser build. The program's errors are C++ exceptions, caught where Qt
# calls in (they never cross Qt's own frames), so its code is built with
# exceptions, which emscripten leaves off unless asked; catching them is turned
# on where the program is linked (Web.cmake).
add_compile_options(-fexceptions)
