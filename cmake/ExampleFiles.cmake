# SPDX-License-Identifier: GPL-3.0-or-later
# The example record files that a package holds: korvex_examples, every
# examples/*.txt but the reports that a first run leaves beside them (the
# names .gitignore leaves out), and KORVEX_EXAMPLE, the first one's name,
# which the packages' texts name.
file(GLOB korvex_examples CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.txt)
list(FILTER korvex_examples EXCLUDE REGEX "_A5\\.txt$|_SpecBootLT")
if(NOT korvex_examples)
  message(FATAL_ERROR "no example record file (examples/*.txt) to put into a package")
endif()
list(GET korvex_examples 0 korvex_first_example)
get_filename_component(KORVEX_EXAMPLE ${korvex_first_example} NAME)
