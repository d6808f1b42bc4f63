# mx_add_gtest(NAME <exe> SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s]
#              [RESOURCE_LOCK name] [PREFIX text] [LOOPBACK_ONLY]
#              [SHARDS n | TESTS_PER_SHARD n] [FRESH_PROCESS])
# One GoogleTest executable; every TEST becomes a CTest test with the labels,
# so that ctest runs them in parallel and by label.
# A window test program (label gui) instead runs its tests in blocks, one
# process each, as CTest tests named <exe>.shard-<i>-of-<n>: a process there
# pays for an X server, the toolkit's start and the leak check. SHARDS fixes
# the number of blocks (also for other programs); otherwise a block holds
# about TESTS_PER_SHARD tests (MX_GUI_TESTS_PER_SHARD), fewer for a program
# of long tests, which gains little from sharing a process and would hold
# up the run in one block. TIMEOUT stays per test and is
# multiplied by the tests of a block. One test of such a program runs with
# `<exe> --gtest_filter=Suite.Name`.
# FRESH_PROCESS: a window test program whose tests need a process of their
# own (they test start-up state, or fail after another test) keeps one CTest
# test, and one process, per test.
# LOOPBACK_ONLY: for a test that broadcasts (the Ethernet search does) or
# could reach an address off this machine (a name lookup, an address that is
# not loopback). Its main puts the process in a network namespace of its own
# that holds only the loopback interface, and its tests fail where that
# cannot be made.
# RESOURCE_LOCK x_pointer_focus: the program needs the X keyboard focus or
# pointer; each of its tests runs on an X server of its own (own-display).
# Other names are CTest resource locks.
include(GoogleTest)

set(MX_GUI_TESTS_PER_SHARD 8 CACHE STRING "Tests run in one process by a window test program's CTest test")
set(MX_GTEST_SHARDS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/MxGtestShards.cmake)

set(MX_OWN_DISPLAY ${CMAKE_CURRENT_LIST_DIR}/own-display)

# The toolkit's and GoogleTest's headers are compiled once for the tests of
# the program, of the SDK and of the tools, and reused by each test program
# there: most of a test file's compile time is spent in them. (One compiled
# header with the toolkit's takes a quarter of a gigabyte; one per folder of
# tests would fill the disk.)
option(MX_TEST_PCH "Precompiled headers for the test programs" ON)

# mx_links_program(out libs...): out is "wx" where one of the libraries is,
# or links, the program's (Vistrel...) or is not defined yet, else "gtest".
function(mx_links_program out)
  set(kind gtest)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib IN_LIST seen OR lib MATCHES "^(-|/|\\$<)" OR lib MATCHES "::" OR lib MATCHES "^(pthread|dl|m|util|rt)$")
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib MATCHES "^Vistrel" OR NOT TARGET ${lib})
      set(kind wx)
      break()
    endif()
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(APPEND pending ${deps})
    endif()
  endwhile()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# mx_use_test_headers(target libs...): the target reuses its area's
# precompiled headers, those with the toolkit where it links the program.
function(mx_use_test_headers target)
  if(NOT MX_TEST_PCH)
    return()
  endif()
  # The headers are C++ ones: a program with C sources keeps plain includes.
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.c$")
      return()
    endif()
  endforeach()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(kind gtest)
  string(REGEX MATCH "^[^/]+" area "${rel}")
  if(area STREQUAL "pc_app")
    # The toolkit's macros must be the same as where the headers were
    # compiled: the toolkit's headers for what links the program, here or
    # through a helper library (one defined further on is taken to).
    mx_links_program(kind ${ARGN})
  endif()
  string(MAKE_C_IDENTIFIER "mx_pch_${area}_${kind}" host)
  if(NOT TARGET ${host})
    # Test programs are position-independent executables (-fPIE); a header
    # compiled for a library (-fPIC) would not be used for them.
    add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${host} PRIVATE -fPIE -pthread)
    target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
    target_include_directories(${host} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    set(headers <gtest/gtest.h> <gmock/gmock.h>)
    if(kind STREQUAL "wx")
      target_link_libraries(${host} PRIVATE VistrelCore)
      list(PREPEND headers <wx/wx.h>)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  # Some programs get -pthread from what they link and others not; the
  # headers are only shared where the macros it defines are the same.
  target_compile_options(${target} PRIVATE -pthread)
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# The ThreadSanitizer tree runs only the tests labelled "threads"; the
# target mx_threads_tests builds just their programs.
function(mx_add_threads_tests_target)
  get_property(targets GLOBAL PROPERTY MX_THREADS_TEST_TARGETS)
  add_custom_target(mx_threads_tests)
  if(targets)
    add_dependencies(mx_threads_tests ${targets})
  endif()
endfunction()
cmake_language(DEFER CALL mx_add_threads_tests_target)

# Several people add tests to one tree at once: a source that is not written
# yet is left out of a developer's build with a warning instead of breaking
# everyone's configure. In CI (CI set) it is an error.
function(mx_existing_sources name out)
  set(missing "")
  set(present "")
  foreach(src IN LISTS ARGN)
    if(IS_ABSOLUTE "${src}")
      set(path "${src}")
    else()
      set(path "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    if(EXISTS "${path}")
      list(APPEND present "${src}")
    else()
      list(APPEND missing "${src}")
    endif()
  endforeach()
  if(missing)
    if(DEFINED ENV{CI})
      message(FATAL_ERROR "${name}: missing sources ${missing}")
    endif()
    message(WARNING "${name}: built without missing sources ${missing}")
  endif()
  set(${out} "${present}" PARENT_SCOPE)
endfunction()

function(mx_add_gtest)
  if(NOT MX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "LOOPBACK_ONLY;FRESH_PROCESS" "NAME;TIMEOUT;RESOURCE_LOCK;SHARDS;TESTS_PER_SHARD"
                        "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TESTS_PER_SHARD)
    set(T_TESTS_PER_SHARD ${MX_GUI_TESTS_PER_SHARD})
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  mx_existing_sources(${T_NAME} T_SOURCES ${T_SOURCES})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_LOOPBACK_ONLY)
    set(main mx_loopback_only_gtest_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock ${main} mx_own_ipc pthread)
  # The helpers every test may use ("mxtest/Wait.h").
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  mx_use_test_headers(${T_NAME} ${T_LIBS})
  if("threads" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY MX_THREADS_TEST_TARGETS ${T_NAME})
  endif()
  set(props TIMEOUT ${T_TIMEOUT})
  set(environment "")
  set(lock "")
  set(emulator "")
  if(T_RESOURCE_LOCK STREQUAL "x_pointer_focus")
    # The X focus and pointer are per display: each test (or block) of such
    # a program runs on an X server of its own, so no other program can take
    # them and the tests run beside each other. There they may raise windows
    # for real (see GuiEnvironment).
    set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR ${MX_OWN_DISPLAY})
    set(emulator ${MX_OWN_DISPLAY})
    set(environment MX_TEST_X_FOCUS=1)
    list(APPEND props ENVIRONMENT ${environment})
  elseif(T_RESOURCE_LOCK)
    set(lock ${T_RESOURCE_LOCK})
    list(APPEND props RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  if(T_SHARDS OR ("gui" IN_LIST T_LABELS AND NOT T_FRESH_PROCESS))
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_shards.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"include([==[${MX_GTEST_SHARDS_SCRIPT}]==])
mx_gtest_shards(
  PROGRAM [==[${T_NAME}]==]
  EXECUTABLE [==[$<TARGET_FILE:${T_NAME}>]==]
  EMULATOR [==[${emulator}]==]
  LIST_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_tests.txt]==]
  SHARDS [==[${T_SHARDS}]==]
  TESTS_PER_SHARD [==[${T_TESTS_PER_SHARD}]==]
  TIMEOUT [==[${T_TIMEOUT}]==]
  LABELS [==[${T_LABELS}]==]
  ENVIRONMENT [==[${environment}]==]
  RESOURCE_LOCK [==[${lock}]==]
  REPORT_DIR [==[${CMAKE_BINARY_DIR}/Testing/shards]==]
  WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
    return()
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${T_NAME}."
    TEST_LIST ${T_NAME}_TESTS
    PROPERTIES ${props})
  # gtest_discover_tests flattens property lists, so several labels would
  # not survive it: a second include file, run after the discovered list,
  # sets them.
  set(label_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_labels.cmake")
  file(WRITE "${label_file}"
    "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_file}")
endfunction()

# mx_add_test_objects(NAME <lib> SOURCES ... [LIBS ...]): sources that
# several test programs share (a kit, an environment, the same tests run in
# two set-ups), compiled once as an object library and linked by name in
# the programs' LIBS. Every program gets all the objects, so the test
# environments they install are never left out as from an archive.
function(mx_add_test_objects)
  # A tree without tests still builds them for the benchmarks that use them.
  if(NOT MX_BUILD_TESTS AND NOT MX_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(O "" "NAME" "SOURCES;LIBS" ${ARGN})
  mx_existing_sources(${O_NAME} O_SOURCES ${O_SOURCES})
  add_library(${O_NAME} OBJECT ${O_SOURCES})
  # Compiled as the test programs are, so that they share the headers.
  set_target_properties(${O_NAME} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${O_NAME} PRIVATE -fPIE)
  target_link_libraries(${O_NAME} PUBLIC ${O_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${O_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
  mx_use_test_headers(${O_NAME} ${O_LIBS})
endfunction()

# mx_add_bench(NAME <exe> SOURCES ... [LIBS ...] [LOOPBACK_ONLY]): a Google
# Benchmark program, built by default, run by scripts/bench. LOOPBACK_ONLY as
# for mx_add_gtest: the program runs nothing outside a network namespace of
# its own that holds only the loopback interface.
function(mx_add_bench)
  cmake_parse_arguments(B "LOOPBACK_ONLY" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  if(B_LOOPBACK_ONLY)
    set(main mx_loopback_only_bench_main)
  else()
    set(main benchmark::benchmark_main)
  endif()
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark ${main} pthread)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# mx_add_fuzz(NAME <exe> SOURCES ... [LIBS ...] [RUNS n])
# A fuzz target defines LLVMFuzzerTestOneInput. Built with clang and
# -DMX_LIBFUZZER=ON it is a libFuzzer program; otherwise it is linked with a
# small driver that feeds it seeded random and mutated inputs, and CTest runs
# it briefly (label unit) under the sanitizers of the build.
option(MX_LIBFUZZER "Build fuzz targets with libFuzzer (clang only)" OFF)
function(mx_add_fuzz)
  if(NOT MX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(F "" "NAME;RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  mx_existing_sources(${F_NAME} F_SOURCES ${F_SOURCES})
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  if(MX_LIBFUZZER)
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} -runs=${F_RUNS} -max_len=4096)
  else()
    if(NOT TARGET mx_fuzz_driver)
      add_library(mx_fuzz_driver OBJECT ${PROJECT_SOURCE_DIR}/cmake/fuzz_driver.cpp)
    endif()
    target_link_libraries(${F_NAME} PRIVATE mx_fuzz_driver)
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} ${F_RUNS})
  endif()
  set_tests_properties(${F_NAME} PROPERTIES LABELS "unit;fuzz" TIMEOUT 300)
endfunction()
