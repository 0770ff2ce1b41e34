# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizers of our checked builds, named once: scripts/sanitize builds
# everything with them (KORVEX_SANITIZE), and the fuzz targets and the
# libraries they test run under them (KORVEX_FUZZ), so that both stop at the
# same faults.
set(KORVEX_SANITIZERS address,undefined)
# A report ends the run instead of scrolling past, and frame pointers keep
# every stack trace whole.
set(KORVEX_SANITIZER_COMPILE_OPTIONS -fno-sanitize-recover=all -fno-omit-frame-pointer)

# ThreadSanitizer cannot be combined with AddressSanitizer: it has a build of
# its own (KORVEX_SANITIZE_THREADS) for the code that reads with threads.
set(KORVEX_THREAD_SANITIZER thread)

# Every target defined after this call, in this folder and below.
macro(korvex_sanitize_threads_of_all_targets)
  add_compile_options(-fsanitize=${KORVEX_THREAD_SANITIZER} ${KORVEX_SANITIZER_COMPILE_OPTIONS})
  add_link_options(-fsanitize=${KORVEX_THREAD_SANITIZER})
endmacro()

# Every target defined after this call, in this folder and below.
macro(korvex_sanitize_all_targets)
  add_compile_options(-fsanitize=${KORVEX_SANITIZERS} ${KORVEX_SANITIZER_COMPILE_OPTIONS})
  add_link_options(-fsanitize=${KORVEX_SANITIZERS})
endmacro()

# One target, with libFuzzer beside the sanitizers:
#   korvex_sanitize_for_fuzzing(fuzz_target FUZZER)       a fuzz target: libFuzzer's main
#   korvex_sanitize_for_fuzzing(library FUZZER_NO_LINK)   a library a fuzz target links:
#       its coverage guides the fuzzer, and whatever links it gets the
#       sanitizers' runtime.
function(korvex_sanitize_for_fuzzing target)
  cmake_parse_arguments(SANITIZE "FUZZER;FUZZER_NO_LINK" "" "" ${ARGN})
  if(SANITIZE_FUZZER)
    target_compile_options(${target} PRIVATE
      -fsanitize=fuzzer,${KORVEX_SANITIZERS} ${KORVEX_SANITIZER_COMPILE_OPTIONS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,${KORVEX_SANITIZERS})
  elseif(SANITIZE_FUZZER_NO_LINK)
    target_compile_options(${target} PRIVATE
      -fsanitize=fuzzer-no-link,${KORVEX_SANITIZERS} ${KORVEX_SANITIZER_COMPILE_OPTIONS})
    target_link_options(${target} INTERFACE -fsanitize=${KORVEX_SANITIZERS})
  else()
    message(FATAL_ERROR "korvex_sanitize_for_fuzzing(${target}): say FUZZER or FUZZER_NO_LINK")
  endif()
endfunction()
