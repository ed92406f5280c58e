# The RPM holds the same files as the Debian package: every regular file and
# link of `dpkg-deb -c` is in `rpm -qlvp` and the other way round (folders
# aside: each package format owns them by its own rules).
# cmake -DDEB=file.deb -DRPM=file.rpm -P compare_files.cmake
foreach(tool dpkg-deb rpm)
  find_program(tool_${tool} ${tool})
  if(NOT tool_${tool})
    message("SKIP: ${tool} is not installed")
    return()
  endif()
endforeach()

execute_process(COMMAND ${tool_dpkg-deb} -c ${DEB} RESULT_VARIABLE failed OUTPUT_VARIABLE deb_listing
                ERROR_VARIABLE problem)
if(failed)
  message(FATAL_ERROR "dpkg-deb -c ${DEB} failed: ${problem}")
endif()
execute_process(COMMAND ${tool_rpm} -qlvp ${RPM} RESULT_VARIABLE failed OUTPUT_VARIABLE rpm_listing
                ERROR_VARIABLE problem)
if(failed)
  message(FATAL_ERROR "rpm -qlvp ${RPM} failed: ${problem}")
endif()

# Both list like ls -l: the type letter first, the path last ("./usr/..." in a
# .deb), a link followed by " -> target".
function(files_of listing prefix out_var)
  string(REPLACE "\n" ";" lines "${listing}")
  set(files "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[-l]" AND line MATCHES " ${prefix}(/[^ ]+)( -> .*)?$")
      list(APPEND files "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(SORT files)
  set(${out_var} "${files}" PARENT_SCOPE)
endfunction()

files_of("${deb_listing}" "\\." deb_files)
files_of("${rpm_listing}" "" rpm_files)
list(LENGTH deb_files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no files found in ${DEB}:\n${deb_listing}")
endif()
set(only_deb ${deb_files})
list(REMOVE_ITEM only_deb ${rpm_files})
set(only_rpm ${rpm_files})
list(REMOVE_ITEM only_rpm ${deb_files})
if(only_deb OR only_rpm)
  string(REPLACE ";" "\n  " only_deb "${only_deb}")
  string(REPLACE ";" "\n  " only_rpm "${only_rpm}")
  message(FATAL_ERROR "the packages differ\nonly in the .deb:\n  ${only_deb}\nonly in the RPM:\n  ${only_rpm}")
endif()
message("The .deb and the RPM hold the same ${count} files.")
