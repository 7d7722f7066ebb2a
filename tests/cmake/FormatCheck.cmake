# Fails, naming each file, when a C++ source or header of the tree differs from what
# clang-format makes of it under the root's .clang-format.
#   cmake -DCLANG_FORMAT=<program> -P FormatCheck.cmake
cmake_minimum_required(VERSION 3.20)
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(files "")
foreach(folder webloom designer tools examples tests bench fuzz)
  file(GLOB_RECURSE found ${root}/${folder}/*.cpp ${root}/${folder}/*.h ${root}/${folder}/*.c)
  list(FILTER found EXCLUDE REGEX "/node_modules/")
  list(APPEND files ${found})
endforeach()
# One run over every file; clang-format names each place that differs as FILE:LINE:COLUMN.
execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run -Werror ${files}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE report)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*:[0-9]+:[0-9]+: (error|warning)" places "${report}")
  set(differ "")
  foreach(place ${places})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: (error|warning)$" "" file "${place}")
    file(RELATIVE_PATH shown ${root} ${file})
    list(APPEND differ ${shown})
  endforeach()
  list(REMOVE_DUPLICATES differ)
  list(JOIN differ "\n  " differ)
  message(FATAL_ERROR "These files differ from clang-format's layout (clang-format -i fixes them):\n  ${differ}\n")
endif()
list(LENGTH files count)
message(STATUS "${count} files laid out as clang-format lays them out")
