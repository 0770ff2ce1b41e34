# SPDX-License-Identifier: GPL-3.0-or-later
# Finds the header of Debian's libxxhash-dev and defines the imported target
# xxHash::xxhash. We use xxHash in its header-only mode (XXH_INLINE_ALL), so
# there is no library to link, and a cross build (mingw-w64) can take the
# header alone. Compiled to WebAssembly, the header is staged from the host.
if(EMSCRIPTEN)
  include(HostHeaders)
  korvex_host_headers(xxHash::xxhash xxhash.h)
  set(xxHash_FOUND TRUE)
  return()
endif()

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(PC_xxHash QUIET libxxhash)
endif()
find_path(xxHash_INCLUDE_DIR xxhash.h HINTS ${PC_xxHash_INCLUDE_DIRS})
set(xxHash_VERSION ${PC_xxHash_VERSION})

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(xxHash
  REQUIRED_VARS xxHash_INCLUDE_DIR
  VERSION_VAR xxHash_VERSION)

if(xxHash_FOUND AND NOT TARGET xxHash::xxhash)
  add_library(xxHash::xxhash INTERFACE IMPORTED)
  set_target_properties(xxHash::xxhash PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${xxHash_INCLUDE_DIR})
endif()
mark_as_advanced(xxHash_INCLUDE_DIR)
