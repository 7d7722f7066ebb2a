# Installing the package: the libraries (the package, the class library it requires and the
# design-time library), the headers under include/webloom/, the webloom command with its manual page and bash
# completion, a CMake package (find_package(WebLoom) gives WebLoom::wlpack) and a
# pkg-config file (webloom.pc) for builds without CMake.
#
# Every file belongs to one of three components, which the Debian packages follow
# (cmake/Package.cmake): `libraries`, the shared libraries programs run with; `development`,
# what building against them takes (headers, the libraries' unversioned links, the CMake
# package, webloom.pc); `command`, the webloom command and the libraries only it uses. A
# library added to the package names its component here and lands in its package.
include(CMakePackageConfigHelpers)

set(WL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/WebLoom)

install(TARGETS ${WL_CLASS_LIBRARIES} wlpack EXPORT WebLoomTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libraries
    NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
# The design-time library belongs with the command that uses it; its imported target comes
# with it (WebLoomDesignTargets.cmake), so the CMake package works without it installed.
install(TARGETS wldesign EXPORT WebLoomDesignTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT command NAMELINK_COMPONENT development)
install(EXPORT WebLoomDesignTargets NAMESPACE WebLoom:: DESTINATION ${WL_CMAKE_DIR}
  COMPONENT command)
install(TARGETS webloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT command)
install(FILES ${WL_MANUAL_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT command)
# Where bash-completion loads a command's completion on first use.
install(FILES ${WL_BASH_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME webloom COMPONENT command)

# The headers of every top layer folder (sub-folders such as vcl/graphics/ come along).
set(WL_TOP_FOLDERS ${WL_LAYERS})
list(TRANSFORM WL_TOP_FOLDERS REPLACE "/.*" "")
list(REMOVE_DUPLICATES WL_TOP_FOLDERS)
foreach(folder ${WL_TOP_FOLDERS})
  install(DIRECTORY ${WL_PACKAGE_DIR}/${folder}/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/webloom/${folder} COMPONENT development
    FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT WebLoomTargets NAMESPACE WebLoom:: DESTINATION ${WL_CMAKE_DIR}
  COMPONENT development)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/WebLoomConfig.cmake.in
  ${CMAKE_BINARY_DIR}/WebLoomConfig.cmake INSTALL_DESTINATION ${WL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/WebLoomConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/WebLoomConfig.cmake ${CMAKE_BINARY_DIR}/WebLoomConfigVersion.cmake
  DESTINATION ${WL_CMAKE_DIR} COMPONENT development)

# Programs name the class library too, since they use its headers directly.
list(TRANSFORM WL_CLASS_LIBRARIES PREPEND -l OUTPUT_VARIABLE WL_PC_LIBS)
list(JOIN WL_PC_LIBS " " WL_PC_LIBS)
# The pkg-config file finds the prefix from its own place, so the tree can be installed
# under any prefix (cmake --install --prefix) or moved.
file(RELATIVE_PATH WL_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" WL_PC_TO_PREFIX "${WL_PC_TO_PREFIX}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/webloom.pc.in ${CMAKE_BINARY_DIR}/webloom.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/webloom.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)
