# Read by ctest (from a test program's include file, see mx_add_gtest): lists
# the program's GoogleTest tests and registers them as a few CTest tests,
# each running one block of them in one process. A window test program
# spends about a second per process on its X server, the toolkit's start and
# the leak check at exit; a block pays that once.
#
# mx_gtest_shards(PROGRAM name EXECUTABLE path [EMULATOR cmd] LIST_FILE path
#                 [SHARDS n] TESTS_PER_SHARD n TIMEOUT s LABELS ...
#                 [ENVIRONMENT ...] [RESOURCE_LOCK name] REPORT_DIR dir
#                 WORKING_DIRECTORY dir)
function(mx_gtest_shards)
  cmake_parse_arguments(S "" "PROGRAM;EXECUTABLE;LIST_FILE;SHARDS;TESTS_PER_SHARD;TIMEOUT;RESOURCE_LOCK;REPORT_DIR;WORKING_DIRECTORY"
                        "EMULATOR;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT EXISTS "${S_EXECUTABLE}")
    add_test(${S_PROGRAM}_NOT_BUILT ${S_PROGRAM}_NOT_BUILT)
    return()
  endif()
  # The list is made again only when the program is newer than it.
  if(NOT EXISTS "${S_LIST_FILE}" OR NOT "${S_LIST_FILE}" IS_NEWER_THAN "${S_EXECUTABLE}")
    execute_process(COMMAND ${S_EMULATOR} "${S_EXECUTABLE}" --gtest_list_tests
                    WORKING_DIRECTORY "${S_WORKING_DIRECTORY}"
                    TIMEOUT 60
                    OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${S_PROGRAM}: listing its tests failed (${result}):\n${output}\n${errors}")
    endif()
    # Value parameters and types are printed as comments after the name.
    string(REGEX REPLACE "  #[^\n]*" "" output "${output}")
    string(REGEX REPLACE "[][;\\\\\"$]" "" output "${output}")
    string(REPLACE "\n" ";" lines "${output}")
    set(names "")
    set(suite "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([A-Za-z0-9_/]+\\.)[ ]*$")
        set(suite "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^  ([A-Za-z0-9_/]+)[ ]*$" AND suite)
        set(name "${suite}${CMAKE_MATCH_1}")
        # GoogleTest does not run disabled tests, named or not.
        if(NOT name MATCHES "(^|\\.)DISABLED_")
          list(APPEND names "${name}")
        endif()
      endif()
    endforeach()
    file(WRITE "${S_LIST_FILE}" "set(names \"${names}\")\n")
  endif()
  include("${S_LIST_FILE}")
  list(LENGTH names count)
  if(count EQUAL 0)
    return()
  endif()
  if(S_SHARDS)
    set(shards ${S_SHARDS})
  else()
    math(EXPR shards "(${count} + ${S_TESTS_PER_SHARD} - 1) / ${S_TESTS_PER_SHARD}")
  endif()
  if(shards GREATER count)
    set(shards ${count})
  endif()
  # Blocks in the program's own order, sizes differing by one at most.
  foreach(index RANGE 1 ${shards})
    math(EXPR first "(${index} - 1) * ${count} / ${shards}")
    math(EXPR size "${index} * ${count} / ${shards} - ${first}")
    list(SUBLIST names ${first} ${size} block)
    string(JOIN ":" filter ${block})
    set(test "${S_PROGRAM}.shard-${index}-of-${shards}")
    add_test("${test}" ${S_EMULATOR} "${S_EXECUTABLE}" "--gtest_filter=${filter}")
    math(EXPR timeout "${S_TIMEOUT} * ${size}")
    # GoogleTest's own report of the block: the test command counts the
    # tests that ran from it.
    set(environment ${S_ENVIRONMENT} "GTEST_OUTPUT=xml:${S_REPORT_DIR}/${test}.xml")
    set_tests_properties("${test}" PROPERTIES
      LABELS "${S_LABELS}"
      TIMEOUT ${timeout}
      ENVIRONMENT "${environment}"
      WORKING_DIRECTORY "${S_WORKING_DIRECTORY}")
    if(S_RESOURCE_LOCK)
      set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK "${S_RESOURCE_LOCK}")
    endif()
  endforeach()
endfunction()
