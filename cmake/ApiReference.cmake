# Generates the API reference with Doxygen from the headers' /// comments, the README as
# its front page and docs/*.md as further pages, and fails when a public class or struct
# of the given headers has no documentation comment. Member warnings are reported but do
# not fail the build.
#
#   cmake -DDOXYGEN=... -DROOT=... -DINPUTS="dir;dir;..." -DOUTPUT=... -P ApiReference.cmake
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

file(STRINGS ${log} undocumented REGEX "warning: Compound .* is not documented")
if(undocumented)
  list(JOIN undocumented "\n  " lines)
  message(FATAL_ERROR "public classes without a /// comment:\n  ${lines}")
endif()
message(STATUS "API reference: ${OUTPUT}/html/index.html")
