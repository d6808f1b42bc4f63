# Builds the user's manual: the main window's picture through pngpdf, then
# manual.ms through groff's PDF output with the picture and its size.
#   cmake -DGROFF=groff -DPNGPDF=pngpdf -DSOURCE=manual.ms -DPICTURE=main_window.png
#         -DWORK_DIR=... -DOUTPUT=....pdf -P BuildManual.cmake
cmake_minimum_required(VERSION 3.16)

# Runs a command with its output in the file `to` (binary: never through a
# CMake string); any message on its error output fails the build.
function(run to)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_FILE ${to} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${line}\n${err}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${WORK_DIR})
set(picture_pdf ${WORK_DIR}/main_window.pdf)
run(${WORK_DIR}/pngpdf.out ${PNGPDF} ${PICTURE} ${picture_pdf})
# The picture's pixel size from the PNG's header (pngpdf has checked it).
file(READ ${PICTURE} size HEX OFFSET 16 LIMIT 8)
string(SUBSTRING "${size}" 0 8 width)
string(SUBSTRING "${size}" 8 8 height)
math(EXPR width "0x${width}")
math(EXPR height "0x${height}")
# Warnings are errors: a macro the source misspells is never left out
# silently.
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
run(${OUTPUT}.new ${GROFF} -ms -Tpdf -ww -b -dPIC=${picture_pdf} -rPICW=${width} -rPICH=${height} ${SOURCE})
file(RENAME ${OUTPUT}.new ${OUTPUT})
