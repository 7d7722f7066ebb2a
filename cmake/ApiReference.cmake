# Generates the API reference with Doxygen from the headers' /// comments, the README as
# its front page and docs/*.md as further pages, and fails when a public class or struct
# of the STRICT folders has no documentation comment. Member warnings are reported but do
# not fail the build.
#
#   cmake -DDOXYGEN=... -DROOT=... -DINPUTS="dir;..." [-DSTRICT="dir;..."] -DOUTPUT=...
#         -P ApiReference.cmake
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
list(JOIN INPUTS " " inputs)
set(log ${OUTPUT}/warnings.log)
file(WRITE ${OUTPUT}/Doxyfile "\
PROJECT_NAME           = WebLoom
PROJECT_NUMBER         = \"${VERSION}\"
OUTPUT_DIRECTORY       = ${OUTPUT}
INPUT                  = ${inputs}
FILE_PATTERNS          = *.h *.md
USE_MDFILE_AS_MAINPAGE = ${ROOT}/README.md
FULL_PATH_NAMES        = YES
STRIP_FROM_PATH        = ${ROOT}
STRIP_FROM_INC_PATH    = ${ROOT}
JAVADOC_AUTOBRIEF      = YES
EXTRACT_ALL            = NO
EXTRACT_PRIVATE        = NO
EXTRACT_ANON_NSPACES   = NO
WARN_IF_UNDOCUMENTED   = YES
WARN_LOGFILE           = ${log}
QUIET                  = YES
GENERATE_LATEX         = NO
HAVE_DOT               = NO
")
execute_process(COMMAND ${DOXYGEN} ${OUTPUT}/Doxyfile RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "doxygen failed (${code}); see ${log}")
endif()

# Undocumented classes fail the build in the STRICT folders (the package's own units, or
# every input when STRICT is not given); elsewhere they are listed only.
file(STRINGS ${log} undocumented REGEX "warning: Compound .* is not documented")
set(failing "")
set(listed "")
foreach(line ${undocumented})
  string(REGEX REPLACE ":[0-9]+: warning:.*" "" file "${line}")
  get_filename_component(folder ${file} DIRECTORY)
  if(NOT DEFINED STRICT OR folder IN_LIST STRICT)
    list(APPEND failing "${line}")
  else()
    list(APPEND listed "${line}")
  endif()
endforeach()
if(listed)
  list(JOIN listed "\n  " lines)
  message(STATUS "classes without a /// comment outside the package's own units:\n  ${lines}")
endif()
if(failing)
  list(JOIN failing "\n  " lines)
  message(FATAL_ERROR "public classes without a /// comment:\n  ${lines}")
endif()
message(STATUS "API reference: ${OUTPUT}/html/index.html")
