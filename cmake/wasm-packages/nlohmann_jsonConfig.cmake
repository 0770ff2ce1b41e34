# SPDX-License-Identifier: GPL-3.0-or-later
# nlohmann-json for the WebAssembly build (Debian's nlohmann-json3-dev).
include(${CMAKE_CURRENT_LIST_DIR}/../HostHeaders.cmake)
korvex_host_headers(nlohmann_json::nlohmann_json nlohmann)
