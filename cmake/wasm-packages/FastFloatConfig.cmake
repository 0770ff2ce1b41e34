# SPDX-License-Identifier: GPL-3.0-or-later
# fast_float for the WebAssembly build (Debian's libfast-float-dev).
include(${CMAKE_CURRENT_LIST_DIR}/../HostHeaders.cmake)
korvex_host_headers(FastFloat::fast_float fast_float)
