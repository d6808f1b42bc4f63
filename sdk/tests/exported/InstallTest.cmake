# Installs the SDK to a fresh prefix and builds a client against the
# installed tree, once through pkg-config (as C and as C++) and once through
# the CMake package, then runs each build. The shortest example client
# (examples/measure_once.c) is built both ways as well; it needs an
# instrument to run.
# The program's installation brings the udev rule and the manual as well.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DEXAMPLE=measure_once.c -DLIBDIR=lib
#         -DC_COMPILER=cc -DCXX_COMPILER=c++ -DSANITIZE_FLAGS=... -DVERSION=2.0.1.0
#         -DUDEV_RULES_DIR=lib/udev/rules.d -DWITH_APP=ON -P InstallTest.cmake
cmake_minimum_required(VERSION 3.16)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${line}\n${out}\n${err}")
  endif()
  set(RUN_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

function(expect_output what)
  string(FIND "${RUN_OUTPUT}" "version ${VERSION}\n" found_version)
  string(FIND "${RUN_OUTPUT}" "x 0.3127 y 0.3290\n" found_colour)
  if(found_version LESS 0 OR found_colour LESS 0)
    message(FATAL_ERROR "${what}: unexpected output:\n${RUN_OUTPUT}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component sdk)

foreach(file
    ${LIBDIR}/libMXSDK2.so ${LIBDIR}/libMXSDK2Calc.so ${LIBDIR}/libMXSDK2Comm.so ${LIBDIR}/libMXSDK2Socket.so
    ${LIBDIR}/MXSDK2/Info.plist ${UDEV_RULES_DIR}/60-mxsdk2-instruments.rules ${LIBDIR}/pkgconfig/mxsdk2.pc ${LIBDIR}/cmake/MXSDK2/MXSDK2Config.cmake
    include/MXSDK2/MXSDK2.h)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(WITH_APP)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/app --component app)
  if(NOT EXISTS ${WORK_DIR}/app/${UDEV_RULES_DIR}/60-mxsdk2-instruments.rules)
    message(FATAL_ERROR "the program's installation lacks the udev rule")
  endif()
  # The manuals that the Help button opens, where the installed program looks.
  foreach(language eng jpn)
    if(NOT EXISTS ${WORK_DIR}/app/share/vistrel/doc/mx-9_7_instruction_probe-soft_${language}.pdf)
      message(FATAL_ERROR "the program's installation lacks the manual (${language})")
    endif()
  endforeach()
endif()
# Nothing lands in a folder that other packages share by name.
if(EXISTS ${prefix}/${LIBDIR}/Resources)
  message(FATAL_ERROR "installed into ${LIBDIR}/Resources")
endif()

# pkg-config, as a C and as a C++ client.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(pkg-config --cflags --libs mxsdk2)
string(STRIP "${RUN_OUTPUT}" pkg_flags)
separate_arguments(pkg_flags UNIX_COMMAND "${pkg_flags}")
separate_arguments(san UNIX_COMMAND "${SANITIZE_FLAGS}")
set(rpath -Wl,-rpath,${prefix}/${LIBDIR})
run(${C_COMPILER} -std=c11 -pedantic -Wall -Wextra -Werror ${san} ${CONSUMER_DIR}/tiny.c -o ${WORK_DIR}/tiny_c
    ${pkg_flags} ${rpath})
run(${WORK_DIR}/tiny_c)
expect_output("C client")
run(${CXX_COMPILER} -std=c++17 -pedantic -Wall -Wextra -Werror ${san} -x c++ ${CONSUMER_DIR}/tiny.c -x none
    -o ${WORK_DIR}/tiny_cxx ${pkg_flags} ${rpath})
run(${WORK_DIR}/tiny_cxx)
expect_output("C++ client")
run(${C_COMPILER} -std=c11 -pedantic -Wall -Wextra -Werror ${san} ${EXAMPLE} -o ${WORK_DIR}/measure_once_c
    ${pkg_flags} ${rpath})

# The CMake package.
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -DCMAKE_PREFIX_PATH=${prefix} -DEXAMPLE=${EXAMPLE}
    -DCMAKE_C_COMPILER=${C_COMPILER} "-DCMAKE_C_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/tiny)
expect_output("CMake client")
if(NOT EXISTS ${WORK_DIR}/consumer/measure-once)
  message(FATAL_ERROR "the CMake package did not build measure-once")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
