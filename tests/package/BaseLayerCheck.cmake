# Fails when a source of the class library's base layer (DIR, normally vcl/) includes a
# header of its extension (vcl/graphics/): the base must build and link without it.
#
#   cmake -DDIR=... -P BaseLayerCheck.cmake
cmake_minimum_required(VERSION 3.20)

file(GLOB sources ${DIR}/*.h ${DIR}/*.cpp)
if(NOT sources)
  message(FATAL_ERROR "no sources in ${DIR}")
endif()
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*/)?graphics/")
  foreach(line ${lines})
    string(APPEND found "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the class library's base includes its graphics extension:${found}")
endif()
