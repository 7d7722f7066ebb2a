# Installs the built package into a fresh prefix, then builds a small CGI program outside
# the source tree against it twice -- with find_package(WebLoom) and with pkg-config -- and
# runs each as a web server would, comparing its response with hello.expected.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCXX=... -DGENERATOR=... -P InstallTest.cmake
cmake_minimum_required(VERSION 3.20)

set(here ${CMAKE_CURRENT_LIST_DIR})
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(check_response program)
  run("running ${program}" ${CMAKE_COMMAND} -E env --unset=CONTENT_LENGTH
      "QUERY_STRING=name=Loom%20%3Cb%3E" REQUEST_METHOD=GET ${program})
  file(READ ${here}/hello.expected expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "${program} answered\n${output}\ninstead of\n${expected}")
  endif()
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file bin/webloom include/webloom/core/WlPage.h include/webloom/vcl/Form.h)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()

# With CMake.
run("configuring with find_package" ${CMAKE_COMMAND} -S ${here}/../../examples/installed -B ${WORK_DIR}/cmake
    -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX})
run("building with find_package" ${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
check_response(${WORK_DIR}/cmake/hello)

# With pkg-config.
file(GLOB pcdir ${prefix}/lib*/pkgconfig ${prefix}/lib/*/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "${pcdir}")
run("pkg-config" pkg-config --cflags --libs webloom)
string(STRIP "${output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run("pkg-config libdir" pkg-config --variable=libdir webloom)
string(STRIP "${output}" libdir)
run("building with pkg-config" ${CXX} -std=c++20 ${here}/../../examples/installed/hello.cpp ${flags}
    -Wl,-rpath,${libdir} -o ${WORK_DIR}/hello-pc)
check_response(${WORK_DIR}/hello-pc)

# The installed command runs from its own place.
run("installed webloom" ${prefix}/bin/webloom format ${here}/../../examples/home.wlf)
