# SPDX-License-Identifier: GPL-3.0-or-later
# The header-only libraries of a cross build (mingw-w64), from the host's
# Debian packages. /usr/include itself must not be searched: it holds the
# host's C library, which would stand in for mingw's. So each library's own
# headers are linked into a folder of their own under the build tree, and a
# small package file there defines the target that find_package() looks for.

# korvex_stage_host_headers(FOLDER entry...): links each entry (a file or
# folder directly under /usr/include) into FOLDER/include.
function(korvex_stage_host_headers folder)
  file(MAKE_DIRECTORY ${folder}/include)
  foreach(entry IN LISTS ARGN)
    if(NOT EXISTS /usr/include/${entry})
      message(FATAL_ERROR "/usr/include/${entry} is missing: install its Debian package "
                          "(scripts/lib/build-settings lists them)")
    endif()
    file(CREATE_LINK /usr/include/${entry} ${folder}/include/${entry} SYMBOLIC)
  endforeach()
endfunction()

# korvex_host_package(PACKAGE TARGET VERSION entry...): the staged headers as
# the package that find_package(PACKAGE [VERSION] CONFIG) finds.
function(korvex_host_package package target version)
  set(stage ${CMAKE_BINARY_DIR}/host-headers/${package})
  korvex_stage_host_headers(${stage} ${ARGN})
  file(WRITE ${stage}/${package}Config.cmake
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES\n"
    "    INTERFACE_INCLUDE_DIRECTORIES ${stage}/include)\n"
    "endif()\n")
  file(WRITE ${stage}/${package}ConfigVersion.cmake
    "set(PACKAGE_VERSION ${version})\n"
    "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
    "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)\n"
    "  set(PACKAGE_VERSION_COMPATIBLE FALSE)\n"
    "endif()\n")
  set(${package}_DIR ${stage} CACHE PATH "The ${package} headers of the host" FORCE)
endfunction()

# "#define BOOST_VERSION 108100" is 1.81.0.
function(korvex_host_boost_version out)
  set(${out} 0 PARENT_SCOPE)
  if(EXISTS /usr/include/boost/version.hpp)
    file(STRINGS /usr/include/boost/version.hpp line REGEX "^#define BOOST_VERSION [0-9]+")
    string(REGEX MATCH "[0-9]+$" number "${line}")
    math(EXPR major "${number} / 100000")
    math(EXPR minor "${number} / 100 % 1000")
    math(EXPR patch "${number} % 100")
    set(${out} ${major}.${minor}.${patch} PARENT_SCOPE)
  endif()
endfunction()

korvex_host_package(CLI11 CLI11::CLI11 2 CLI)
korvex_host_package(nlohmann_json nlohmann_json::nlohmann_json 3 nlohmann)
korvex_host_package(FastFloat FastFloat::fast_float 3 fast_float)
korvex_host_boost_version(korvex_boost_version)
korvex_host_package(Boost Boost::headers ${korvex_boost_version} boost)
# xxHash has a find module of ours (FindxxHash.cmake), which takes this folder.
korvex_stage_host_headers(${CMAKE_BINARY_DIR}/host-headers/xxHash xxhash.h)
set(xxHash_INCLUDE_DIR ${CMAKE_BINARY_DIR}/host-headers/xxHash/include
    CACHE PATH "The xxHash header of the host" FORCE)
