# Run by CPack after it has written the Debian packages (CPACK_POST_BUILD_SCRIPTS): a package
# with shared libraries gets maintainer scripts from CPack that only call ldconfig; Debian
# refreshes the library cache through its ldconfig trigger instead, so those scripts are
# replaced by a triggers file and the package is put together again (its files unchanged).
foreach(package ${CPACK_PACKAGE_FILES})
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb -R ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  set(control ${tree}/DEBIAN)
  if(EXISTS ${control}/postinst)
    # What is left of the script without its boilerplate and the ldconfig call.
    file(READ ${control}/postinst script)
    string(REGEX REPLACE "#![^\n]*|set -e|if \\[[^\n]*then|fi|ldconfig|[ \t\n]" "" rest
      "${script}")
    if(script MATCHES "ldconfig" AND rest STREQUAL "")
      file(REMOVE ${control}/postinst ${control}/postrm)
      file(WRITE ${control}/triggers "activate-noawait ldconfig\n")
      execute_process(COMMAND dpkg-deb --root-owner-group -b ${tree} ${package}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
