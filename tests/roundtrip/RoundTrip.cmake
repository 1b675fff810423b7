# Round trip of every model-file fixture under FIXTURE_ROOT (every *.ipt and
# *.s2k file in a folder named "data") through kelmir-roundtrip (TOOL).
#
# Each fixture is copied into its own folder below WORK_DIR and the tool runs
# there with plain file names, so that what it writes does not depend on
# where the test runs. A fixture that does not read (the tool exits with 1)
# is skipped. A fixture this program saved (its name ends in "_saved.ipt")
# must read and save to its own bytes; any other fixture (hand-written,
# plain solver file, SAP2000 file) must give the same bytes on the second and
# third save.
#
# cmake -DTOOL=... -DFIXTURE_ROOT=... -DWORK_DIR=... -P RoundTrip.cmake

foreach(var TOOL FIXTURE_ROOT WORK_DIR)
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
list(SORT fixtures)

set(checked 0)
set(saved 0)
set(skipped "")
set(serial 0)
foreach(fixture IN LISTS fixtures)
  get_filename_component(name "${fixture}" NAME)
  file(RELATIVE_PATH shown "${FIXTURE_ROOT}" "${fixture}")
  math(EXPR serial "${serial} + 1")
  set(dir "${WORK_DIR}/${serial}")
  file(MAKE_DIRECTORY "${dir}")
  file(COPY "${fixture}" DESTINATION "${dir}")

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

  if(name MATCHES "_saved\\.ipt$")
    math(EXPR saved "${saved} + 1")
    compare_bytes("${dir}" "${name}" "first.ipt" difference)
    if(NOT difference STREQUAL "")
      string(APPEND failures "${shown}: read and saved is not the same bytes: ${difference}\n")
    endif()
  endif()
  compare_bytes("${dir}" "second.ipt" "third.ipt" difference)
  if(NOT difference STREQUAL "")
    string(APPEND failures "${shown}: the second and third saves differ: ${difference}\n")
  endif()
  math(EXPR checked "${checked} + 1")
  message(STATUS "round trip: ${shown}")
endforeach()

foreach(path IN LISTS skipped)
  message(STATUS "does not read, skipped: ${path}")
endforeach()
message(STATUS "${checked} fixtures round-tripped, ${saved} of them saved by this program")
if(checked EQUAL 0 OR saved EQUAL 0)
  string(APPEND failures "no fixture (or no saved fixture) was round-tripped\n")
endif()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
