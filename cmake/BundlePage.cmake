# SPDX-License-Identifier: GPL-3.0-or-later
# The page bundled again for a package (the .deb, the Windows zip), so that
# its link to the README's explanation of the figures names the README that
# the package installs or holds. The engine is the one scripts/build-web
# compiled to WebAssembly.
#
# Included, it adds a build rule:
#   korvex_bundle_page(<out.html> <readme url> <engine .js>)
# Run as a script, it bundles at once (scripts/lib/package-web):
#   cmake -DOUT=<out.html> -DREADME=<url> -DENGINE_JS=<engine .js> -DVERSION=<v>
#         -P cmake/BundlePage.cmake
get_filename_component(korvex_source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

if(CMAKE_SCRIPT_MODE_FILE)
  foreach(required OUT README ENGINE_JS VERSION)
    if(NOT DEFINED ${required})
      message(FATAL_ERROR "BundlePage.cmake: -D${required}=... is missing")
    endif()
  endforeach()
  get_filename_component(engine_dir ${ENGINE_JS} DIRECTORY)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${korvex_source_dir}/web/bundle_page.py
      --page-dir ${korvex_source_dir}/web/page
      --engine-js ${ENGINE_JS} --engine-wasm ${engine_dir}/korvex_engine.wasm
      --version ${VERSION} --readme ${README} --out ${OUT}
    RESULT_VARIABLE bundled)
  if(NOT bundled EQUAL 0)
    message(FATAL_ERROR "BundlePage.cmake: bundling ${OUT} failed")
  endif()
  return()
endif()

function(korvex_bundle_page out readme engine_js)
  if(NOT EXISTS ${engine_js})
    message(FATAL_ERROR "${engine_js} is missing: scripts/build-web makes it "
                        "(scripts/package runs it first)")
  endif()
  get_filename_component(engine_dir ${engine_js} DIRECTORY)
  file(GLOB page_sources CONFIGURE_DEPENDS ${korvex_source_dir}/web/page/*)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DREADME=${readme} -DENGINE_JS=${engine_js}
      -DVERSION=${PROJECT_VERSION} -P ${korvex_source_dir}/cmake/BundlePage.cmake
    DEPENDS ${engine_js} ${engine_dir}/korvex_engine.wasm ${page_sources}
            ${korvex_source_dir}/web/bundle_page.py ${korvex_source_dir}/cmake/BundlePage.cmake
    COMMENT "Bundling the page ${out}"
    VERBATIM)
endfunction()
