# Warnings and sanitizer builds shared by every target of the tree.
set(MX_SANITIZE "none" CACHE STRING "Sanitizer build: none, asan (address + undefined) or tsan")
set_property(CACHE MX_SANITIZE PROPERTY STRINGS none asan tsan)

add_compile_options(-Wall -Wextra)

if(MX_SANITIZE STREQUAL "asan")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(MX_SANITIZE STREQUAL "tsan")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT MX_SANITIZE STREQUAL "none")
  message(FATAL_ERROR "MX_SANITIZE must be none, asan or tsan")
endif()

# lld links the tree's large test programs several times faster than the
# system linker, from the same objects and libraries.
option(MX_USE_LLD "Link with lld where it is installed" ON)
if(MX_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" MX_HAVE_LLD)
  if(MX_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Adds every subdirectory of DIR that has a CMakeLists.txt, so that each area
# can grow its own tests or benchmarks without touching a shared list.
function(mx_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true "${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# Sources of a target: every .c/.cpp below the given directories.
function(mx_glob_sources out)
  set(all "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
    list(APPEND all ${found})
  endforeach()
  list(SORT all)
  set(${out} "${all}" PARENT_SCOPE)
endfunction()
