# Builds the .deb and the RPM of this build with CPack into a scratch folder and
# checks the RPM: the same files as the .deb, the udev rule, dependencies found
# in the binaries, and a %post that reloads udev and never fails.
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DCPACK=... -P check_packages.cmake
foreach(tool rpmbuild rpm dpkg-deb dpkg-shlibdeps)
  find_program(tool_${tool} ${tool})
  if(NOT tool_${tool})
    message("SKIP: ${tool} is not installed (Debian packages rpm, dpkg-dev)")
    return()
  endif()
endforeach()

function(fail message)
  message(FATAL_ERROR "package check: ${message}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
foreach(generator DEB RPM)
  execute_process(
    COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G ${generator} -B ${WORK_DIR}/cpack
            -D CPACK_OUTPUT_FILE_PREFIX=${WORK_DIR}/out
    WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed)
    fail("cpack -G ${generator} failed:\n${said}")
  endif()
endforeach()
file(GLOB deb ${WORK_DIR}/out/*.deb)
file(GLOB rpm ${WORK_DIR}/out/*.rpm)
if(NOT deb OR NOT rpm)
  fail("cpack made no .deb or no RPM in ${WORK_DIR}/out")
endif()
get_filename_component(rpm_name ${rpm} NAME)
if(NOT rpm_name MATCHES "^tavo-setup-[0-9.]+-1\\.[a-z0-9_]+\\.rpm$")
  fail("the RPM is called ${rpm_name}, not tavo-setup-<version>-1.<arch>.rpm")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DDEB=${deb} -DRPM=${rpm}
                        -P ${SOURCE_DIR}/tests/packaging/compare_files.cmake
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed)
  fail("${said}")
endif()
message("${said}")

function(query out_var)
  execute_process(COMMAND ${tool_rpm} -qp ${ARGN} ${rpm} RESULT_VARIABLE failed OUTPUT_VARIABLE out
                  ERROR_VARIABLE problem)
  if(failed)
    fail("rpm -qp ${ARGN} failed: ${problem}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

query(files -l)
if(NOT files MATCHES "/lib/udev/rules.d/60-tavo-ir.rules\n")
  fail("the udev rule is not in the RPM:\n${files}")
endif()
query(requires --requires)
if(NOT requires MATCHES "libc\\.so\\.6" OR NOT requires MATCHES "libhidapi-hidraw\\.so")
  fail("the RPM's dependencies do not come from its binaries:\n${requires}")
endif()

# %post on a system with udevadm, with one whose udevadm fails, and with none:
# it reloads the rules when it can and always ends with 0.
query(post --queryformat "%{POSTIN}")
if(NOT post MATCHES "udevadm control --reload-rules")
  fail("%post does not reload the udev rules:\n${post}")
endif()
file(WRITE ${WORK_DIR}/post.sh "${post}")
foreach(udevadm working failing none)
  set(bin ${WORK_DIR}/bin-${udevadm})
  file(MAKE_DIRECTORY ${bin})
  set(log ${WORK_DIR}/udevadm-${udevadm}.log)
  if(udevadm STREQUAL "working")
    file(WRITE ${bin}/udevadm "#!/bin/sh\necho \"$*\" >> ${log}\nexit 0\n")
  elseif(udevadm STREQUAL "failing")
    file(WRITE ${bin}/udevadm "#!/bin/sh\necho \"$*\" >> ${log}\nexit 1\n")
  endif()
  if(EXISTS ${bin}/udevadm)
    file(CHMOD ${bin}/udevadm PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${bin} /bin/sh -e ${WORK_DIR}/post.sh 1
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    fail("%post ends with ${result} when udevadm is ${udevadm}: ${out}")
  endif()
  if(NOT udevadm STREQUAL "none")
    file(READ ${log} calls)
    if(NOT calls MATCHES "control --reload-rules")
      fail("%post did not reload the rules with a ${udevadm} udevadm: ${calls}")
    endif()
  endif()
endforeach()
message("The RPM's %post reloads the udev rules and never fails.")
