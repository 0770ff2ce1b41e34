# SPDX-License-Identifier: GPL-3.0-or-later
# Debian 12's Boost, whose headers the WebAssembly build takes.
set(PACKAGE_VERSION 1.81.0)
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
