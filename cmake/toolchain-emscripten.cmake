# SPDX-License-Identifier: GPL-3.0-or-later
# The engine compiled to WebAssembly for the page, with Debian's emscripten:
#
#   cmake -S . -B build/wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-emscripten.cmake
#
# (scripts/build-web does this and copies the page to build/web/.)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emscripten's JavaScript optimizer needs the acorn module, which Debian
# installs for its own node only; a node from elsewhere finds it through
# NODE_PATH. The launchers set it for each compile and link, so a plain
# `cmake --build` works from any shell.
set(korvex_node_path "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_COMPILER_LAUNCHER "${korvex_node_path}" CACHE STRING "")
set(CMAKE_CXX_LINKER_LAUNCHER "${korvex_node_path}" CACHE STRING "")
