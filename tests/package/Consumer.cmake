# The outside CGI program (examples/installed) built against an installed tree -- once with
# find_package(WebLoom), once with pkg-config -- and run as a web server would, its response
# compared with hello.expected. Shared by the install test and the Debian package test.
set(WL_CONSUMER_HERE ${CMAKE_CURRENT_LIST_DIR})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
  set(errors "${err}" PARENT_SCOPE)
endfunction()

function(check_response program)
  run("running ${program}" ${CMAKE_COMMAND} -E env --unset=CONTENT_LENGTH
      "QUERY_STRING=name=Loom%20%3Cb%3E" REQUEST_METHOD=GET ${program})
  file(READ ${WL_CONSUMER_HERE}/hello.expected expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "${program} answered\n${output}\ninstead of\n${expected}")
  endif()
endfunction()

# Builds and runs the program against the tree installed under prefix, in work.
function(build_consumers prefix work)
  set(source ${WL_CONSUMER_HERE}/../../examples/installed)
  run("configuring with find_package" ${CMAKE_COMMAND} -S ${source} -B ${work}/cmake
      -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX})
  run("building with find_package" ${CMAKE_COMMAND} --build ${work}/cmake)
  check_response(${work}/cmake/hello)

  file(GLOB pcdir ${prefix}/lib*/pkgconfig ${prefix}/lib/*/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "${pcdir}")
  run("pkg-config" pkg-config --cflags --libs webloom)
  string(STRIP "${output}" flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run("pkg-config libdir" pkg-config --variable=libdir webloom)
  string(STRIP "${output}" libdir)
  run("building with pkg-config" ${CXX} -std=c++20 ${source}/hello.cpp ${flags}
      -Wl,-rpath,${libdir} -o ${work}/hello-pc)
  check_response(${work}/hello-pc)
endfunction()
