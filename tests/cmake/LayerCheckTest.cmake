# Runs the layer check on small trees of its own and on the real one.
#   cmake -DWL_TEST_DIR=<scratch folder> -P LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.20)
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(check ${root}/cmake/WlCheckLayers.cmake)

# Runs the check on tree; expect_ok says whether it must pass; each further argument is a
# text its report must contain.
function(expect tree expect_ok)
  execute_process(COMMAND ${CMAKE_COMMAND} -DWL_CHECK_ROOT=${tree} -P ${check}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the check refused ${tree}:\n${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "the check passed ${tree}, which breaks the layers")
  endif()
  foreach(text ${ARGN})
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the report lacks \"${text}\":\n${err}")
    endif()
  endforeach()
endfunction()

# Writes a tree of files: pairs of relative path and the header it includes.
function(tree name)
  set(dir ${WL_TEST_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args path included)
    file(WRITE ${dir}/webloom/${path} "// fixture\n#include \"${included}\"\n#include <string>\n")
  endwhile()
endfunction()

# Downward and same-folder includes pass, as does a sub-layer's include of its base.
tree(down content/A.cpp webloom/core/WlPage.h core/B.h webloom/text/WlMiscTools.h
     core/C.cpp webloom/core/B.h vcl/graphics/D.cpp webloom/vcl/Object.h)
expect(${WL_TEST_DIR}/down TRUE)

# Each way of breaking the layers is reported with the file that does it.
foreach(case
    "up;core/WlComponent.cpp;webloom/content/WlImageMap.h;core/WlComponent.cpp: includes webloom/content/WlImageMap.h"
    "sideways;forms/X.cpp;webloom/content/WlText.h;forms/X.cpp: includes webloom/content/WlText.h"
    "base to extension;vcl/Canvas.h;webloom/vcl/graphics/Bitmap.h;vcl/Canvas.h: includes webloom/vcl/graphics/Bitmap.h"
    "bottom to top;text/T.h;webloom/design/WlFormCheck.h;may include only text, vcl"
    "no layer;core/Y.h;webloom/nowhere/Z.h;from nowhere/, which is no layer"
    "relative;style/S.cpp;../core/WlPage.h;style/S.cpp: includes ../core/WlPage.h")
  list(GET case 0 name)
  list(GET case 1 path)
  list(GET case 2 included)
  list(GET case 3 report)
  string(REPLACE " " "_" dir "${name}")
  tree(${dir} ${path} ${included})
  expect(${WL_TEST_DIR}/${dir} FALSE "${report}")
endforeach()

# The package itself keeps its layers.
expect(${root} TRUE)
