# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds korvex-cli.exe for 64-bit Windows with Debian's mingw-w64, the
# flavour with POSIX threads (g++-mingw-w64-x86-64-posix), so that
# std::thread works as on Linux:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DKORVEX_BUILD_APP=OFF -DKORVEX_BUILD_TESTS=OFF
#
# scripts/package --windows does that and zips the program. The header-only
# libraries come from the host's /usr/include (cmake/HostHeaderLibraries.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORVEX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVEX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVEX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVEX_MINGW_TRIPLE}-windres)
set(CMAKE_STRIP ${KORVEX_MINGW_TRIPLE}-strip CACHE FILEPATH "The strip of the Windows binaries")

# Libraries and headers of the target only from mingw's own tree; the
# build's tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KORVEX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs no DLL beyond Windows' own: the C++ runtime, libgcc
# and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
