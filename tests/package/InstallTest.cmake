# Installs the built package into a fresh prefix, then builds a small CGI program outside
# the source tree against it twice -- with find_package(WebLoom) and with pkg-config -- and
# runs each as a web server would, comparing its response with hello.expected.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCXX=... -DGENERATOR=... -P InstallTest.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/Consumer.cmake)

set(here ${CMAKE_CURRENT_LIST_DIR})
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file bin/webloom include/webloom/core/WlPage.h include/webloom/vcl/Form.h
             share/man/man1/webloom.1.gz share/bash-completion/completions/webloom)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# The packages' copyright and changelog belong to the packages alone.
if(EXISTS ${prefix}/share/doc)
  message(FATAL_ERROR "a plain install wrote ${prefix}/share/doc")
endif()

build_consumers(${prefix} ${WORK_DIR})

# The installed command runs from its own place.
run("installed webloom" ${prefix}/bin/webloom format ${here}/../../examples/home.wlf)
