# `cmake --install` puts the library, its one header and a CMake package in the prefix, so that
# a host's build says find_package(qv_dox) and links qv_dox::qv_dox.
include(CMakePackageConfigHelpers)

set(QV_DOX_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/qv_dox")

install(TARGETS qv_dox EXPORT qv_dox_targets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/include/qv_dox/filter.h" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/qv_dox")
install(EXPORT qv_dox_targets NAMESPACE qv_dox:: FILE qv_doxTargets.cmake DESTINATION "${QV_DOX_PACKAGE_DIR}")

configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/qv_doxConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/qv_doxConfig.cmake" INSTALL_DESTINATION "${QV_DOX_PACKAGE_DIR}")
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/qv_doxConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/qv_doxConfig.cmake" "${PROJECT_BINARY_DIR}/qv_doxConfigVersion.cmake"
  DESTINATION "${QV_DOX_PACKAGE_DIR}")
