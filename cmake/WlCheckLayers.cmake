# Refuses includes that go against the layers of WlLayers.cmake.
#   cmake [-DWL_CHECK_ROOT=<tree>] -P cmake/WlCheckLayers.cmake
# Reads every header and source of every layer folder under the tree's webloom/ (default:
# this source tree) and fails, naming each offending line, when a file includes a package header from a
# layer that its own layer does not build on, or reaches another folder through "../".
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/WlLayers.cmake)
if(NOT DEFINED WL_CHECK_ROOT)
  set(WL_CHECK_ROOT ${WL_ROOT})
endif()

set(errors "")

# The table itself: a layer builds only on layers listed before it, so it has no cycle.
set(seen "")
foreach(layer ${WL_LAYERS})
  foreach(dep ${WL_USES_${layer}})
    if(NOT dep IN_LIST seen)
      string(APPEND errors "  layer ${layer} builds on ${dep}, which is not a layer below it\n")
    endif()
  endforeach()
  list(APPEND seen ${layer})
endforeach()

# What each layer may include: itself and everything it builds on, directly or not.
foreach(layer ${WL_LAYERS})
  set(allowed ${layer})
  foreach(dep ${WL_USES_${layer}})
    list(APPEND allowed ${WL_ALLOWED_${dep}})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set(WL_ALLOWED_${layer} ${allowed})
endforeach()

set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
foreach(layer ${WL_LAYERS})
  file(GLOB files ${WL_CHECK_ROOT}/webloom/${layer}/*.h ${WL_CHECK_ROOT}/webloom/${layer}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH shown ${WL_CHECK_ROOT} ${file})
    file(STRINGS ${file} lines REGEX "${include_line}")
    foreach(line ${lines})
      string(REGEX REPLACE "${include_line}.*" "\\1" path "${line}")
      if(path MATCHES "^webloom/(.+)/[^/]+$")
        set(target ${CMAKE_MATCH_1})
        if(NOT target IN_LIST WL_LAYERS)
          string(APPEND errors "  ${shown}: includes ${path}, from ${target}/, which is no layer\n")
        elseif(NOT target IN_LIST WL_ALLOWED_${layer})
          list(JOIN WL_ALLOWED_${layer} ", " may)
          string(APPEND errors "  ${shown}: includes ${path}, but layer ${layer} may include only ${may}\n")
        endif()
      elseif(path MATCHES "^\\.\\./|/\\.\\./")
        string(APPEND errors "  ${shown}: includes ${path}; include package headers as webloom/<folder>/<unit>.h\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  list(JOIN WL_LAYERS ", " order)
  message(FATAL_ERROR "Includes against the layers (lowest first: ${order}):\n${errors}")
endif()
