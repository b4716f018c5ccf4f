# shellcheck shell=bash
# The environment a program built with the browser Qt needs, as Qt's own build had it
# (sourced, not run; it defines one function):
#   . scripts/emscripten.sh
#   emscripten_env PREFIX    exports it for the browser Qt in PREFIX (scripts/web-qt.sh)
emscripten_env() {
    # Qt compares the emscripten it was built with against the one in use: the stand-in
    # emsdk folder that scripts/qt-build.sh makes in the prefix.
    export EMSDK=$1/share/zembrel/emsdk
    # emcc's link step runs Debian's acorn under node.
    export NODE_PATH=/usr/share/nodejs
    # Debian's emcc runs this, not whatever python3 PATH finds first.
    export EMSDK_PYTHON=/usr/bin/python3
}
