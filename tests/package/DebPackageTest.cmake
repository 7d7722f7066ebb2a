# Builds the Debian packages from the release build tree, checks them with lintian and
# unpacks them into a scratch root (never into the machine's own system); from there the
# packaged webloom runs, renders the home form as the build's command does, shows its
# manual page and loads its completion, and an outside CGI program is built against the
# unpacked development files and run.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=... -DGENERATOR=...
#         -P DebPackageTest.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/Consumer.cmake)

# The warnings docs/packaging.md explains; any other warning or error fails the test.
set(justified_warnings package-name-doesnt-match-sonames)

file(REMOVE_RECURSE ${WORK_DIR})
set(root ${WORK_DIR}/root)
file(MAKE_DIRECTORY ${root})
get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
foreach(tool cpack dpkg-deb lintian man bash)
  find_program(found_${tool} ${tool} HINTS ${cmake_bin})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} not found; bin/setup installs it")
  endif()
endforeach()

run("cpack" ${found_cpack} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/debs)
file(GLOB debs ${WORK_DIR}/debs/*.deb)
set(names "")
foreach(deb ${debs})
  run("dpkg-deb -f" dpkg-deb -f ${deb} Package)
  string(STRIP "${output}" name)
  list(APPEND names ${name})
  run("dpkg-deb -c" dpkg-deb -c ${deb})
  set(contents_${name} "${output}")
endforeach()
list(SORT names)
if(NOT names STREQUAL "libwebloom-dev;libwebloom1;webloom")
  message(FATAL_ERROR "cpack wrote the packages '${names}'")
endif()
# Where the split puts a few telling files: the run-time libraries, the design-time library
# with the command, the development files apart.
foreach(entry
    "libwebloom1|lib/[^/]+/libwlpack.so.1.0.0" "libwebloom1|lib/[^/]+/libwlvcl.so.1 ->"
    "webloom|bin/webloom" "webloom|lib/[^/]+/libwldesign.so.1.0.0"
    "webloom|man/man1/webloom.1.gz" "webloom|completions/webloom"
    "libwebloom-dev|include/webloom/core/WlPage.h" "libwebloom-dev|pkgconfig/webloom.pc"
    "libwebloom-dev|lib/[^/]+/libwlpack.so ->" "libwebloom-dev|WebLoomConfig.cmake")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 package)
  list(GET entry 1 file)
  if(NOT contents_${package} MATCHES "/usr/[^\n]*${file}")
    message(FATAL_ERROR "${package} lacks ${file}:\n${contents_${package}}")
  endif()
  foreach(other ${names})
    if(NOT other STREQUAL package AND contents_${other} MATCHES "/usr/[^\n]*${file}")
      message(FATAL_ERROR "${other} holds ${file} too")
    endif()
  endforeach()
endforeach()

list(JOIN justified_warnings "," suppressed)
run("lintian" lintian --fail-on error,warning --suppress-tags ${suppressed} ${debs})
if(output MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian:\n${output}")
endif()

foreach(deb ${debs})
  run("dpkg-deb -x ${deb}" dpkg-deb -x ${deb} ${root})
endforeach()
set(webloom ${root}/usr/bin/webloom)

# The command finds the packaged libraries beside it: the machine has none installed.
run("packaged webloom --version" ${webloom} --version)
if(NOT output MATCHES "^webloom [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "webloom --version printed '${output}'")
endif()
run("packaged webloom render" ${webloom} render ${SOURCE_DIR}/examples/home.wlf)
set(packaged "${output}")
run("built webloom render" ${BUILD_DIR}/tools/webloom render ${SOURCE_DIR}/examples/home.wlf)
if(packaged STREQUAL "" OR NOT packaged STREQUAL output)
  message(FATAL_ERROR "the packaged webloom rendered the home form differently from the build's")
endif()

# The manual page renders without a warning and names every command.
run("man -l" ${CMAKE_COMMAND} -E env MANWIDTH=80 ${found_man} --warnings -l
    ${root}/usr/share/man/man1/webloom.1.gz)
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "man reported:\n${errors}")
endif()
foreach(command render format check palette preview design)
  if(NOT output MATCHES "\n +${command}")
    message(FATAL_ERROR "the manual page does not describe ${command}:\n${output}")
  endif()
endforeach()

# bash loads the completion and completes a command word with it.
run("bash completion" ${found_bash} -c
    "source ${root}/usr/share/bash-completion/completions/webloom && COMP_WORDS=(webloom pre) \
&& COMP_CWORD=1 && _webloom && echo \"\${COMPREPLY[*]}\"")
if(NOT output STREQUAL "preview\n")
  message(FATAL_ERROR "completing 'webloom pre' gave '${output}'")
endif()

# The development files serve an outside program; its libraries are the unpacked ones.
build_consumers(${root}/usr ${WORK_DIR})
