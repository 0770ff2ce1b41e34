# SPDX-License-Identifier: GPL-3.0-or-later
# Boost's header-only libraries for the WebAssembly build (Debian's
# libboost1.81-dev).
include(${CMAKE_CURRENT_LIST_DIR}/../HostHeaders.cmake)
korvex_host_headers(Boost::headers boost)
set(Boost_VERSION 1.81.0)
