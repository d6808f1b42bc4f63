# Compiles every header of the given include folders as C99 with
# -pedantic-errors, each on its own and twice in a row (its include guard),
# except the headers that are C++ only.
#   cmake -DC_COMPILER=cc -DWORK_DIR=... "-DINCLUDE_DIRS=dir|dir" "-DCXX_ONLY=dir/a.h|dir/b.h"
#         -P CHeadersTest.cmake
cmake_minimum_required(VERSION 3.16)

string(REPLACE "|" ";" dirs "${INCLUDE_DIRS}")
string(REPLACE "|" ";" cxx_only "${CXX_ONLY}")
foreach(header ${cxx_only})
  if(NOT EXISTS ${header})
    message(FATAL_ERROR "listed as C++ only but missing: ${header}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(checked 0)
set(failures "")
foreach(dir ${dirs})
  file(GLOB headers ${dir}/*.h)
  foreach(header ${headers})
    list(FIND cxx_only ${header} skip)
    if(skip GREATER -1)
      continue()
    endif()
    get_filename_component(name ${header} NAME)
    string(MAKE_C_IDENTIFIER ${name} id)
    set(unit ${WORK_DIR}/${id}.c)
    # The typedef keeps a header of macros only from leaving the unit empty.
    file(WRITE ${unit} "#include \"${header}\"\n#include \"${header}\"\ntypedef int ${id}_checked;\n")
    execute_process(
      COMMAND ${C_COMPILER} -std=c99 -pedantic-errors -Wall -Wextra -Werror -fsyntax-only ${unit}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      string(APPEND failures "${header}:\n${out}${err}\n")
    endif()
    math(EXPR checked "${checked} + 1")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "not valid C99:\n${failures}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no header found in ${INCLUDE_DIRS}")
endif()
message(STATUS "${checked} headers compile as C99")
