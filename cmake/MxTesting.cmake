# mx_add_gtest(NAME <exe> SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s]
#              [RESOURCE_LOCK name] [PREFIX text] [LOOPBACK_ONLY])
# One GoogleTest executable; every TEST becomes a CTest test with the labels,
# so that ctest runs them in parallel and by label.
# LOOPBACK_ONLY: for a test that broadcasts (the Ethernet search does) or
# could reach an address off this machine (a name lookup, an address that is
# not loopback). Its main puts the process in a network namespace of its own
# that holds only the loopback interface, and its tests fail where that
# cannot be made.
include(GoogleTest)

set(MX_OWN_DISPLAY ${CMAKE_CURRENT_LIST_DIR}/own-display)

# The toolkit's and GoogleTest's headers are compiled once per test area
# (pc_app/tests/<area>, sdk/tests, tools/mxsim/tests) and reused by each test
# program of the area: most of a test file's compile time is spent in them.
option(MX_TEST_PCH "Precompiled headers for the test programs" ON)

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
  set(kind gtest)
  foreach(lib IN LISTS ARGN)
    if(lib MATCHES "^Vistrel")
      set(kind wx)
    endif()
  endforeach()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(rel MATCHES "^(pc_app/tests/[^/]+)")
    set(area ${CMAKE_MATCH_1})
  elseif(rel MATCHES "^(.*tests)(/|$)")
    set(area ${CMAKE_MATCH_1})
  else()
    set(area ${rel})
  endif()
  string(MAKE_C_IDENTIFIER "mx_pch_${area}_${kind}" host)
  if(NOT TARGET ${host})
    # Test programs are position-independent executables (-fPIE); a header
    # compiled for a library (-fPIC) would not be used for them.
    add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${host} PRIVATE -fPIE)
    target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
    target_include_directories(${host} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    set(headers <gtest/gtest.h> <gmock/gmock.h>)
    if(kind STREQUAL "wx")
      target_link_libraries(${host} PRIVATE VistrelCore)
      list(PREPEND headers <wx/wx.h>)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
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
  cmake_parse_arguments(T "LOOPBACK_ONLY" "NAME;TIMEOUT;RESOURCE_LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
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
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock ${main} pthread)
  # The helpers every test may use ("mxtest/Wait.h").
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  mx_use_test_headers(${T_NAME} ${T_LIBS})
  if("threads" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY MX_THREADS_TEST_TARGETS ${T_NAME})
  endif()
  set(props TIMEOUT ${T_TIMEOUT})
  if(T_RESOURCE_LOCK STREQUAL "x_pointer_focus")
    # The X focus and pointer are per display: each test of such a program
    # runs on an X server of its own, so no other program can take them and
    # the tests run beside each other. There they may raise windows for
    # real (see GuiEnvironment).
    set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR ${MX_OWN_DISPLAY})
    list(APPEND props ENVIRONMENT MX_TEST_X_FOCUS=1)
  elseif(T_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK ${T_RESOURCE_LOCK})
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
    target_sources(${F_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/fuzz_driver.cpp)
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} ${F_RUNS})
  endif()
  set_tests_properties(${F_NAME} PROPERTIES LABELS "unit;fuzz" TIMEOUT 300)
endfunction()
