# SPDX-License-Identifier: GPL-3.0-or-later
# Header-only libraries of the host (Debian's /usr/include) for the
# WebAssembly build. Each is linked into a folder of its own under the build
# tree, so that the compiler finds that library and never a header of the
# host's C library in place of emscripten's.
#
#   korvex_host_headers(Target::name HEADER_OR_FOLDER...)
function(korvex_host_headers target)
  string(MAKE_C_IDENTIFIER ${target} folder)
  set(stage ${CMAKE_BINARY_DIR}/host-headers/${folder})
  file(MAKE_DIRECTORY ${stage})
  foreach(entry IN LISTS ARGN)
    if(NOT EXISTS /usr/include/${entry})
      message(FATAL_ERROR "/usr/include/${entry} is missing: scripts/lib/install-packages installs it")
    endif()
    file(CREATE_LINK /usr/include/${entry} ${stage}/${entry} SYMBOLIC)
  endforeach()
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${stage})
  endif()
endfunction()
