# Round trip of every model-file fixture under FIXTURE_ROOT (every *.ipt and
# *.s2k file in a folder named "data") and of every project file of the
# fuzz corpus in CORPUS_ROOT through kelmir-roundtrip (TOOL).
#
# Each file is copied into its own folder below WORK_DIR and the tool runs
# there with plain file names, so that what it writes does not depend on
# where the test runs. A file that does not read (the tool exits with 1) is
# skipped. Every file the program writes reads back to the same file: for a
# file that reads without a message, the first save (of the file as given)
# and the second (of the first save) must be the same bytes, and the first
# save must read without a message. A file that reads with a message (it
# lost what the program cannot keep, and said so) must give the same bytes
# on the second and third save. A fixture this program saved (its name ends
# in "_saved.ipt") must also read and save to its own bytes. No save holds
# "inf" or "nan".
#
# cmake -DTOOL=... -DFIXTURE_ROOT=... -DCORPUS_ROOT=... -DWORK_DIR=... -P RoundTrip.cmake

foreach(var TOOL FIXTURE_ROOT CORPUS_ROOT WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# Runs the tool in `dir` on `in`, writing `out`; sets `rc_var` to its exit
# code and `err_var` to what it printed.
function(run_tool dir in out rc_var err_var)
  execute_process(COMMAND "${TOOL}" "${in}" "${out}"
                  WORKING_DIRECTORY "${dir}"
                  RESULT_VARIABLE rc
                  OUTPUT_VARIABLE output
                  ERROR_VARIABLE error)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${err_var} "${output}${error}" PARENT_SCOPE)
endfunction()

# Sets `result_var` to an empty text when `a` and `b` (in `dir`) are the same
# bytes, otherwise to the start of their differences.
function(compare_bytes dir a b result_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${a}" "${b}"
                  WORKING_DIRECTORY "${dir}" RESULT_VARIABLE same)
  if(same EQUAL 0)
    set(${result_var} "" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND diff -u "${a}" "${b}" WORKING_DIRECTORY "${dir}" OUTPUT_VARIABLE difference)
  string(SUBSTRING "${difference}" 0 2000 difference)
  set(${result_var} "${a} and ${b} differ:\n${difference}" PARENT_SCOPE)
endfunction()

# The tool refuses what Open cannot read, with exit code 1 and no file written.
set(refused "${WORK_DIR}/refused")
file(MAKE_DIRECTORY "${refused}")
file(WRITE "${refused}/model.txt" "VORTAN\nTitle\nkgf\nm\nSTOP\n")
set(failures "")
foreach(case missing.ipt missing.s2k model.txt)
  run_tool("${refused}" "${case}" "out.ipt" rc err)
  if(NOT rc EQUAL 1 OR EXISTS "${refused}/out.ipt")
    string(APPEND failures "kelmir-roundtrip ${case} out.ipt: exit code ${rc} (1 expected), file written: "
           "${err}\n")
  endif()
  file(REMOVE "${refused}/out.ipt")
endforeach()

file(GLOB_RECURSE candidates LIST_DIRECTORIES false "${FIXTURE_ROOT}/*")
set(fixtures "")
foreach(path IN LISTS candidates)
  string(TOLOWER "${path}" lower)
  if(lower MATCHES "/data/[^/]+\\.(ipt|s2k)$")
    list(APPEND fixtures "${path}")
  endif()
endforeach()
file(GLOB corpus LIST_DIRECTORIES false "${CORPUS_ROOT}/*")
list(SORT fixtures)
list(SORT corpus)
list(APPEND fixtures ${corpus})

set(checked 0)
set(saved 0)
set(quiet 0)
set(skipped "")
set(serial 0)
foreach(fixture IN LISTS fixtures)
  get_filename_component(name "${fixture}" NAME)
  string(FIND "${fixture}" "${CORPUS_ROOT}/" in_corpus)
  if(in_corpus EQUAL 0)
    file(RELATIVE_PATH shown "${CORPUS_ROOT}" "${fixture}")
    set(shown "corpus/${shown}")
    # A corpus file is a project file whatever its name.
    if(NOT name MATCHES "\\.[iI][pP][tT]$")
      set(name "${name}.ipt")
    endif()
  else()
    file(RELATIVE_PATH shown "${FIXTURE_ROOT}" "${fixture}")
  endif()
  math(EXPR serial "${serial} + 1")
  set(dir "${WORK_DIR}/${serial}")
  file(MAKE_DIRECTORY "${dir}")
  configure_file("${fixture}" "${dir}/${name}" COPYONLY)

  run_tool("${dir}" "${name}" "first.ipt" rc err)
  if(rc EQUAL 1)
    list(APPEND skipped "${shown}")
    continue()
  endif()
  if(NOT rc EQUAL 0)
    string(APPEND failures "${shown}: first save failed (exit code ${rc}):\n${err}\n")
    continue()
  endif()
  run_tool("${dir}" "first.ipt" "second.ipt" rc2 err2)
  run_tool("${dir}" "second.ipt" "third.ipt" rc3 err3)
  if(NOT rc2 EQUAL 0 OR NOT rc3 EQUAL 0)
    string(APPEND failures "${shown}: a saved file did not read and save again:\n${err2}${err3}\n")
    continue()
  endif()
  if(err STREQUAL "" AND NOT err2 STREQUAL "")
    string(APPEND failures "${shown}: reads without a message, its save with one:\n${err2}\n")
  endif()
  # Only finite numbers reach a file: no save holds an infinity or a NaN
  # (below its first line and its title, which are the user's words).
  foreach(out first.ipt second.ipt third.ipt)
    file(READ "${dir}/${out}" text)
    string(REGEX REPLACE "^[^\n]*\n[^\n]*\n" "" text "${text}")
    string(REGEX MATCH "[ \t][-+]?([iI][nN][fF]|[nN][aA][nN])[ \t\n][^\n]*" infinite "${text}")
    if(NOT infinite STREQUAL "")
      string(APPEND failures "${shown}: ${out} holds a number that is not finite:${infinite}\n")
    endif()
  endforeach()

  if(name MATCHES "_saved\\.ipt$")
    math(EXPR saved "${saved} + 1")
    compare_bytes("${dir}" "${name}" "first.ipt" difference)
    if(NOT difference STREQUAL "")
      string(APPEND failures "${shown}: read and saved is not the same bytes: ${difference}\n")
    endif()
  endif()
  if(err STREQUAL "")
    math(EXPR quiet "${quiet} + 1")
    compare_bytes("${dir}" "first.ipt" "second.ipt" difference)
    if(NOT difference STREQUAL "")
      string(APPEND failures "${shown}: the first and second saves differ: ${difference}\n")
    endif()
  else()
    compare_bytes("${dir}" "second.ipt" "third.ipt" difference)
    if(NOT difference STREQUAL "")
      string(APPEND failures "${shown}: the second and third saves differ: ${difference}\n")
    endif()
  endif()
  math(EXPR checked "${checked} + 1")
  message(STATUS "round trip: ${shown}")
endforeach()

foreach(path IN LISTS skipped)
  message(STATUS "does not read, skipped: ${path}")
endforeach()
message(STATUS "${checked} files round-tripped, ${quiet} of them read without a message, "
               "${saved} saved by this program")
if(checked EQUAL 0 OR saved EQUAL 0)
  string(APPEND failures "no fixture (or no saved fixture) was round-tripped\n")
endif()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
