# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows zip (scripts/package --windows): the page korvex-a5.html (the
# program with a window for Windows users), korvex-cli.exe, a README.txt and
# the licence in CR LF for Notepad, the full README in docs\ (the page links
# to it), and the example file, in one folder named as the zip:
#
#   cpack -G ZIP --config build-windows/CPackConfig.cmake
#     -> korvex-cli_<version>_windows_x64.zip
set(korvex_staging ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${korvex_staging})

include(ExampleFiles)

configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${korvex_staging}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
# The licence has no @ in it, so @ONLY copies it as it is, in CR LF.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${korvex_staging}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

# The page, from the engine that scripts/build-web compiled to WebAssembly.
include(BundlePage)
set(KORVEX_WEB_ENGINE ${PROJECT_SOURCE_DIR}/build/wasm/bin/korvex_engine.js CACHE FILEPATH
    "The engine compiled to WebAssembly by scripts/build-web, for the page")
korvex_bundle_page(${korvex_staging}/korvex-a5.html docs/README.md ${KORVEX_WEB_ENGINE})
add_custom_target(korvex_windows_page ALL DEPENDS ${korvex_staging}/korvex-a5.html)

install(TARGETS korvex-cli RUNTIME DESTINATION .)
install(FILES ${korvex_staging}/korvex-a5.html DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION docs)
install(FILES ${korvex_staging}/README.txt ${korvex_staging}/LICENSE.txt DESTINATION .)
install(FILES ${korvex_examples} DESTINATION examples)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME korvex-cli)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Korvex A5 developers")
set(CPACK_PACKAGE_FILE_NAME korvex-cli_${PROJECT_VERSION}_windows_x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
