# webloom_add_cgi_program(NAME [FULLY_STATIC] SOURCES...): builds a CGI program that starts
# as fast as a C program.
#
# A CGI program runs once per request, so what the dynamic loader does at every start
# counts: loading and resolving libwlpack.so and the C++ runtime costs more than most
# programs' own work. The program is linked against the package's static archive
# (wlpack_static) with the C++ runtime and libgcc linked in (-static-libstdc++
# -static-libgcc) and libfcgi's archive when Debian's libfcgi-dev provides one; only the
# C library and libm stay shared.
#
# FULLY_STATIC links the C library in too (-static): the program then needs no dynamic
# loader at all and starts faster than a dynamically linked C program. Every library the
# program adds must then be a static archive (libsqlite3.a, say); the package then brings
# no shared library along, so a program that draws adds static FreeType, fontconfig and
# giflib archives itself. glibc warns at link time
# that dlopen (SQLite's loadable extensions) and gethostbyname (libfcgi's own listening
# sockets) would need the shared C library at run time; a CGI or FastCGI program that a
# server starts calls neither. Sanitizer builds (WL_SANITIZE) cannot link statically and
# keep the C library shared.
function(webloom_add_cgi_program name)
  cmake_parse_arguments(PARSE_ARGV 1 CGI "FULLY_STATIC" "" "")
  if(NOT CGI_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "webloom_add_cgi_program(${name}): give the program's sources")
  endif()
  add_executable(${name} ${CGI_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE wlpack_static)
  if(CGI_FULLY_STATIC AND NOT WL_SANITIZE)
    set_target_properties(${name} PROPERTIES WL_FULLY_STATIC ON)
    target_link_options(${name} PRIVATE -static)
  else()
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
