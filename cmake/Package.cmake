# Debian packages of the build, made by CPack's DEB generator from the install components of
# cmake/Install.cmake (bin/package runs it): the package splits as Debian splits a library.
#
#   libwebloom1     component `libraries`: the shared libraries programs run with
#   libwebloom-dev  component `development`: headers, the libraries' unversioned links, the
#                   CMake package and webloom.pc
#   webloom         component `command`: the webloom command, its manual page, its bash
#                   completion and the design-time library wldesign that it uses
#
# The packages' dependencies on Debian's libraries are computed by dpkg-shlibdeps from the
# files themselves, those of the development files from the headers they include (below);
# libwebloom1 declares its libraries (a shlibs file) so that programs packaged against it
# depend on it. See docs/packaging.md.
set(WL_DEB_MAINTAINER "WebLoom maintainers <maintainers@webloom.example.org>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME webloom)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${WL_DEB_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL libraries development command)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The command's own libraries are found in the build tree, not among Debian's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# A component's package depends on the packages of the components it names, at this version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# The whole description of each package is its component's: a summary line, then the rest.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# CPack calls ldconfig from maintainer scripts; Debian activates its ldconfig trigger instead.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebLdconfigTrigger.cmake)

set(CPACK_DEBIAN_LIBRARIES_PACKAGE_NAME libwebloom1)
set(CPACK_DEBIAN_LIBRARIES_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_LIBRARIES_DESCRIPTION
  "components for web pages laid out in pixels - run-time libraries
WebLoom lays out web pages in pixels and writes them as HTML 3.2 tables:
pages, panels, text, images with their maps, forms and their controls,
scripts and style sheets, and a gateway for CGI and FastCGI programs.
.
This package holds the shared libraries that programs built with WebLoom
run with: the class library (wlvcl, wlgraphics) and the package (wlpack).")

# The development files need the Debian packages that hold the outside headers the
# installed headers include: found where this build found them and asked of dpkg.
set(WL_DEB_DEV_DEPENDS "")
find_program(WL_DPKG_QUERY dpkg-query)
file(GLOB_RECURSE headers ${WL_PACKAGE_DIR}/*.h)
foreach(header ${headers})
  file(STRINGS ${header} includes REGEX "^#include <[^>]*/[^>]*>")
  foreach(include ${includes})
    string(REGEX REPLACE "^#include <([^>]*)>.*" "\\1" include "${include}")
    find_file(WL_HEADER_${include} ${include} PATHS ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    if(WL_DPKG_QUERY AND WL_HEADER_${include})
      execute_process(COMMAND ${WL_DPKG_QUERY} -S ${WL_HEADER_${include}}
        OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      string(REGEX REPLACE "[:,].*" "" owner "${owner}")
      if(owner)
        list(APPEND WL_DEB_DEV_DEPENDS ${owner})
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES WL_DEB_DEV_DEPENDS)
list(JOIN WL_DEB_DEV_DEPENDS ", " WL_DEB_DEV_DEPENDS)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libwebloom-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS libraries)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${WL_DEB_DEV_DEPENDS}")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "components for web pages laid out in pixels - development files
WebLoom lays out web pages in pixels and writes them as HTML 3.2 tables.
.
This package holds what building a program with WebLoom takes: the C++20
headers under /usr/include/webloom, the CMake package (find_package(WebLoom))
and the pkg-config file webloom.pc.")

set(CPACK_DEBIAN_COMMAND_PACKAGE_NAME webloom)
set(CPACK_DEBIAN_COMMAND_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_COMMAND_DEPENDS libraries)
set(CPACK_COMPONENT_COMMAND_DESCRIPTION
  "render, check, preview and design WebLoom forms
WebLoom lays out web pages in pixels and writes them as HTML 3.2 tables.
.
The webloom command works on stored forms (.wlf files): it renders a page's
HTML, writes a form in its canonical text, reports overlapping or overflowing
elements, paints a preview picture, lists the component palette and serves a
visual form designer on the loopback address.
.
The package also holds the design-time library (wldesign: previews, layout
checks and palette bitmaps) that the command uses.")

# Each package carries the copyright and the changelog in its own documentation folder.
# They are installed only into packages: a plain `cmake --install` leaves them out.
set(WL_DEB_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${WL_DEB_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${WL_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${WL_DEB_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(wl_deb_changelog ALL DEPENDS ${WL_DEB_CHANGELOG})
foreach(component ${CPACK_COMPONENTS_ALL})
  string(TOUPPER ${component} upper)
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${WL_DEB_CHANGELOG} DESTINATION ${doc}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
