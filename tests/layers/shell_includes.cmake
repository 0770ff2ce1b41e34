# SPDX-License-Identifier: GPL-3.0-or-later
# The front ends reach the engine through its public headers (src/korvex/)
# alone: a shell that includes an engine header directly would tie itself to
# the engine's insides. Fails, naming the file and the include, otherwise.
#
#   cmake -DSOURCE=<project folder> -P shell_includes.cmake
#
# Each shell, the folders of its own, and what else it may include; a
# header that lies in the shell's own folder is always its own.
set(shells "src/app" "src/runs" "src/cli" "web" "r/src")
set(allowed_src/app "app/" "runs/" "korvex/" "common/version.h")
set(allowed_src/runs "runs/" "korvex/")
set(allowed_src/cli "cli/" "korvex/" "plot/" "generator/" "common/version.h")
set(allowed_web "korvex/" "plot/" "common/version.h")
# The R package's glue: its own files are named r_*.
set(allowed_r/src "korvex/" "r_")

set(offences "")
foreach(shell IN LISTS shells)
  file(GLOB_RECURSE files "${SOURCE}/${shell}/*.h" "${SOURCE}/${shell}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      # A shell's own headers, beside its sources.
      if(EXISTS "${SOURCE}/${shell}/${header}")
        set(ok TRUE)
      else()
        set(ok FALSE)
      endif()
      foreach(prefix IN LISTS allowed_${shell})
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        string(APPEND offences "\n  ${file}: ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "A front end includes the engine's insides; include korvex/ instead:${offences}")
endif()
