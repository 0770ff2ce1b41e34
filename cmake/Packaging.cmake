# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (scripts/package): what `cmake --install` puts where
# under /usr, the icons and manual pages made for it, and CPack's DEB
# generator. Off in the everyday builds, which need none of it:
#
#   cmake -S . -B build-package -DKORVEX_PACKAGE=ON ... && cmake --build build-package
#   cpack --config build-package/CPackConfig.cmake
option(KORVEX_PACKAGE "Make the icons and manual pages and set up the Debian package" OFF)
if(NOT KORVEX_PACKAGE)
  return()
endif()
if(NOT KORVEX_BUILD_APP)
  message(FATAL_ERROR "KORVEX_PACKAGE needs the desktop program: set KORVEX_BUILD_APP=ON")
endif()

# A Debian package installs into /usr, and its manual pages name the
# folders there.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Where the package installs" FORCE)
endif()
include(GNUInstallDirs)
set(korvex_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(korvex_staging ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${korvex_staging})

# One line says what the program is: the menu entry's comment, the manual
# pages' NAME and the package's synopsis.
set(KORVEX_SUMMARY "Bootstrap life tables, individual compositions and multinomial coefficients")

# The changelog's latest entry must be this version: a new version without
# an entry saying what changed does not build. Its date is the release's,
# and the manual pages carry it instead of the day of the build.
set(korvex_changelog ${korvex_packaging}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${korvex_changelog})
find_program(KORVEX_PARSE_CHANGELOG dpkg-parsechangelog REQUIRED)
foreach(field Version Timestamp)
  execute_process(
    COMMAND ${KORVEX_PARSE_CHANGELOG} -l ${korvex_changelog} -S ${field}
    OUTPUT_VARIABLE korvex_changelog_${field} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT korvex_changelog_Version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's latest entry is version ${korvex_changelog_Version},"
                      " but the project is version \"${PROJECT_VERSION}\": add an entry for it")
endif()

# The icon at the hicolor theme's usual sizes, and as SVG for every other.
set(korvex_icon_sizes 16 22 24 32 48 64 128 256)
# korvex-render-icon (src/app/) draws them; a tool of the build, not a
# program of ours, so it is kept out of bin/.
set_target_properties(korvex-render-icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${korvex_staging})
set(korvex_icons ${korvex_staging}/icons/korvex.svg)
foreach(size IN LISTS korvex_icon_sizes)
  list(APPEND korvex_icons ${korvex_staging}/icons/korvex-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${korvex_icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${korvex_staging}/icons
  COMMAND korvex-render-icon ${korvex_staging}/icons ${korvex_icon_sizes}
  DEPENDS korvex-render-icon
  COMMENT "Drawing the icons"
  VERBATIM)

# The manual pages, from each program's --help and --version and what
# packaging/*.h2m adds; compressed as Debian wants them. The include files
# name the examples' folder and the first example, wherever they are.
find_program(KORVEX_HELP2MAN help2man REQUIRED)
find_program(KORVEX_GZIP gzip REQUIRED)
find_program(KORVEX_TIMEOUT timeout REQUIRED)
include(ExampleFiles)
set(KORVEX_EXAMPLES_DIR ${CMAKE_INSTALL_FULL_DATADIR}/korvex/examples)
foreach(text KORVEX_EXAMPLE KORVEX_EXAMPLES_DIR)
  # roff prints \- as the ASCII "-" that a copied path or command needs.
  string(REPLACE "-" "\\-" ${text} "${${text}}")
endforeach()
foreach(include korvex korvex-cli)
  configure_file(${korvex_packaging}/${include}.h2m.in ${korvex_staging}/${include}.h2m @ONLY)
endforeach()

set(korvex_manual_pages)
#   korvex_manual_page(program HELP_OPTION option INCLUDES file...)
function(korvex_manual_page program)
  cmake_parse_arguments(PAGE "" "HELP_OPTION" "INCLUDES" ${ARGN})
  set(page ${korvex_staging}/man/${program}.1)
  list(TRANSFORM PAGE_INCLUDES PREPEND --include= OUTPUT_VARIABLE includes)
  # A program that answers --help or --version by opening its window would
  # never end: timeout stops it, and the build, after a minute.
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${korvex_staging}/man
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            SOURCE_DATE_EPOCH=${korvex_changelog_Timestamp}
            ${KORVEX_TIMEOUT} --kill-after=10 60 ${KORVEX_HELP2MAN}
            --no-info --section=1 --name=${KORVEX_SUMMARY} --help-option=${PAGE_HELP_OPTION}
            ${includes} --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${KORVEX_GZIP} -9nf ${page}
    DEPENDS ${program} ${PAGE_INCLUDES} ${korvex_changelog}
    COMMENT "Writing the manual page ${program}(1)"
    VERBATIM)
  set(korvex_manual_pages ${korvex_manual_pages} ${page}.gz PARENT_SCOPE)
endfunction()
korvex_manual_page(korvex HELP_OPTION --help
  INCLUDES ${korvex_staging}/korvex.h2m ${korvex_packaging}/reports.h2m)
# --help-all: every command of korvex-cli with its options.
korvex_manual_page(korvex-cli HELP_OPTION --help-all
  INCLUDES ${korvex_staging}/korvex-cli.h2m ${korvex_packaging}/reports.h2m)

set(korvex_compressed_changelog ${korvex_staging}/changelog.gz)
add_custom_command(
  OUTPUT ${korvex_compressed_changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${korvex_changelog} ${korvex_staging}/changelog
  COMMAND ${KORVEX_GZIP} -9nf ${korvex_staging}/changelog
  DEPENDS ${korvex_changelog}
  VERBATIM)

configure_file(${korvex_packaging}/korvex.desktop.in ${korvex_staging}/korvex.desktop @ONLY)

# The page: the engine that scripts/build-web compiled to WebAssembly,
# bundled again here so that its link to the README's explanation of the
# figures names the README where the package installs it.
include(BundlePage)
set(KORVEX_WEB_ENGINE ${PROJECT_SOURCE_DIR}/build/wasm/bin/korvex_engine.js CACHE FILEPATH
    "The engine compiled to WebAssembly by scripts/build-web, for the page")
set(korvex_page ${korvex_staging}/web/korvex-a5.html)
korvex_bundle_page(${korvex_page} file://${CMAKE_INSTALL_FULL_DOCDIR}/README.md
                   ${KORVEX_WEB_ENGINE})

add_custom_target(korvex_package_files ALL
  DEPENDS ${korvex_icons} ${korvex_manual_pages} ${korvex_compressed_changelog} ${korvex_page})

# What the package holds. Directories are 755 whatever the umask of the
# machine that builds it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS korvex korvex-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${korvex_staging}/korvex.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${korvex_staging}/icons/korvex.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS korvex_icon_sizes)
  install(FILES ${korvex_staging}/icons/korvex-${size}.png RENAME korvex.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${korvex_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The example record files, whatever their names.
install(FILES ${korvex_examples} DESTINATION ${CMAKE_INSTALL_DATADIR}/korvex/examples)
install(FILES ${korvex_page} DESTINATION ${CMAKE_INSTALL_DATADIR}/korvex/web)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${korvex_packaging}/copyright
              ${korvex_compressed_changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Korvex A5 developers")
set(CPACK_PACKAGE_CONTACT "Korvex A5 developers <developers@korvex-a5.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${KORVEX_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION [[
Korvex A5 is a desktop program for population ecologists who study life
tables. It reads the bootstrap record file that a life-table tool writes:
for each of up to 2,000,002 bootstrap samples, which of up to 72
individuals were drawn, and the net reproductive rate (R0) and finite rate
of increase (lambda) of the bootstrap life table.

For one R0 that you name, it finds every bootstrap life table with exactly
that R0, groups identical individual compositions, computes each
composition's multinomial coefficient and reports the probability of that
R0 and its expected against its observed count. It also computes the
multinomial coefficient of bootstrap samples named by number.

The package holds the desktop program korvex, the command-line tool
korvex-cli, which runs the same analyses without a window, and a web page
that runs them in any browser, reading the file where it lies.]])
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link are found by dpkg-shlibdeps in the
# binaries themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's fonts are looked up by name at run time, which no linker
# sees: the program runs without them, but looks as it should with them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
