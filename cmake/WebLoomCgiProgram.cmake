# webloom_add_cgi_program(NAME SOURCES...): builds a CGI program that starts as fast as
# a C program.
#
# A CGI program runs once per request, so what the dynamic loader does at every start
# counts: loading and resolving libwlpack.so and the C++ runtime costs more than most
# programs' own work. The program is linked against the package's static archive
# (wlpack_static) with the C++ runtime and libgcc linked in (-static-libstdc++
# -static-libgcc), and libfcgi's archive when Debian's libfcgi-dev provides one; only the
# C library and libm stay shared. Further libraries are added as usual with target_link_libraries.
function(webloom_add_cgi_program name)
  if(NOT ARGN)
    message(FATAL_ERROR "webloom_add_cgi_program(${name}): give the program's sources")
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE wlpack_static)
  target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
endfunction()
