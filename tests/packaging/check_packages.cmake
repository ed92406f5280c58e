# Checks the packages scripts/package left in dist/ (none there: skipped): the
# .deb and the RPM each hold the files of packaging/installed-files.txt, so the
# same files; the RPM is not relocatable and takes its dependencies from its
# binaries' libraries.
# cmake -DSOURCE_DIR=... -DVERSION=... -P check_packages.cmake
foreach(tool rpm dpkg-deb)
  find_program(tool_${tool} ${tool})
  if(NOT tool_${tool})
    message("SKIP: ${tool} is not installed (Debian packages rpm, dpkg-dev)")
    return()
  endif()
endforeach()
execute_process(COMMAND ${tool_rpm} --eval "%{_arch}" OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
file(GLOB deb ${SOURCE_DIR}/dist/tavo-setup_${VERSION}-*.deb)
file(GLOB rpm ${SOURCE_DIR}/dist/tavo-setup-${VERSION}-*.${arch}.rpm)
if(NOT deb OR NOT rpm)
  message("SKIP: no .deb and RPM of ${VERSION} in ${SOURCE_DIR}/dist: scripts/package --deb --rpm makes them")
  return()
endif()

function(fail message)
  message(FATAL_ERROR "package check: ${message}")
endfunction()

set(compare ${SOURCE_DIR}/tests/packaging/compare_files.cmake)
foreach(pair "-DEXPECTED=${SOURCE_DIR}/packaging/installed-files.txt;-DDEB=${deb}"
             "-DEXPECTED=${SOURCE_DIR}/packaging/installed-files.txt;-DRPM=${rpm}" "-DDEB=${deb};-DRPM=${rpm}")
  execute_process(COMMAND ${CMAKE_COMMAND} ${pair} -P ${compare}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed)
    fail("${said}")
  endif()
  message("${said}")
endforeach()

function(query out_var)
  execute_process(COMMAND ${tool_rpm} -qp ${ARGN} ${rpm} RESULT_VARIABLE failed OUTPUT_VARIABLE out
                  ERROR_VARIABLE problem)
  if(failed)
    fail("rpm -qp ${ARGN} failed: ${problem}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Relocating would move the udev rule where udev does not look.
query(prefixes --queryformat "%{PREFIXES}")
if(NOT prefixes STREQUAL "(none)")
  fail("the RPM is relocatable (prefixes ${prefixes})")
endif()
query(requires --requires)
if(NOT requires MATCHES "libc\\.so\\.6" OR NOT requires MATCHES "libhidapi-hidraw\\.so")
  fail("the RPM's dependencies do not come from its binaries:\n${requires}")
endif()
message("The RPM is not relocatable and needs its binaries' libraries.")
