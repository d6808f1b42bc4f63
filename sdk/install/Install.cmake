# Installation of the SDK (component "sdk"): the four libraries with the
# framework's version file beside them, their public headers, a pkg-config
# file, a CMake package and the udev rule that lets the logged-in user open
# an instrument's USB serial port, so that other programs build against the
# SDK the usual ways:
#   cc app.c $(pkg-config --cflags --libs mxsdk2)
#   find_package(MXSDK2) ... target_link_libraries(app PRIVATE MXSDK2::MXSDK2)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(MXSDK2_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/MXSDK2)
set(MXSDK2_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/MXSDK2)

# The framework finds its three libraries beside itself.
set_target_properties(MXSDK2 PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS MXSDK2 ${MXSDK2_EXT_LIBS}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk)
# MXSDK2_GetVersion reads MXSDK2/Info.plist beside the loaded library: the
# library folder's own MXSDK2 subfolder, not a "Resources" folder that
# every other package could claim.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/Info.plist
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/MXSDK2 COMPONENT sdk)

# The udev rule: below the prefix (lib/udev/rules.d, which udev reads for
# the prefix /usr); another folder, such as /etc/udev/rules.d, can be set.
set(MX_UDEV_RULES_DIR lib/udev/rules.d CACHE STRING "Where the udev rule for the instruments is installed")
set(MX_UDEV_RULE ${CMAKE_CURRENT_LIST_DIR}/60-mxsdk2-instruments.rules CACHE INTERNAL "The udev rule for the instruments")
install(FILES ${MX_UDEV_RULE} DESTINATION ${MX_UDEV_RULES_DIR} COMPONENT sdk)

file(GLOB MXSDK2_PUBLIC_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sdk/include/*.h)
foreach(lib IN LISTS MXSDK2_EXT_LIBS)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sdk/ext/${lib}/include/*.h)
  list(APPEND MXSDK2_PUBLIC_HEADERS ${headers})
endforeach()
install(FILES ${MXSDK2_PUBLIC_HEADERS} DESTINATION ${MXSDK2_INSTALL_INCLUDEDIR} COMPONENT sdk)

# Paths in the package files are relative to the installation prefix, so
# that the installed tree can be moved.
file(RELATIVE_PATH MXSDK2_PC_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/mxsdk2.pc.in ${CMAKE_CURRENT_BINARY_DIR}/mxsdk2.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/mxsdk2.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT sdk)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/MXSDK2Config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/MXSDK2Config.cmake
  INSTALL_DESTINATION ${MXSDK2_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR MXSDK2_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/MXSDK2ConfigVersion.cmake
  VERSION ${MXSDK2_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/MXSDK2Config.cmake ${CMAKE_CURRENT_BINARY_DIR}/MXSDK2ConfigVersion.cmake
  DESTINATION ${MXSDK2_INSTALL_CMAKEDIR} COMPONENT sdk)
