# The installed package: two shared libraries, the headers, and files for CMake and pkg-config.

include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Kestrovale)

install(TARGETS Kestrovale KestrovaleImage EXPORT Kestrovale)
install(DIRECTORY include/kestrovale TYPE INCLUDE)
install(EXPORT Kestrovale NAMESPACE Kestrovale:: FILE KestrovaleConfig.cmake
        DESTINATION ${package_dir})

write_basic_package_version_file(KestrovaleConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KestrovaleConfigVersion.cmake DESTINATION ${package_dir})

# The prefix may be chosen as late as the install, so the file finds its way from its own place.
file(RELATIVE_PATH PKG_CONFIG_TO_INCLUDE ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/kestrovale.pc.in kestrovale.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kestrovale.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
