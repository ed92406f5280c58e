# Installs the build into a temporary prefix, checks the layout, and runs the
# installed tavo from an unrelated folder, before and after moving the prefix.
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DAPP_ID=... -DWITH_GUI=... -P check_install.cmake

function(fail message)
  message(FATAL_ERROR "install check: ${message}")
endfunction()

function(expect_file path)
  if(NOT EXISTS "${path}")
    fail("${path} is not installed")
  endif()
endfunction()

function(expect_no_file path)
  if(EXISTS "${path}")
    fail("${path} is installed, but must not be")
  endif()
endfunction()

# Runs the installed tavo in an unrelated folder, with no data folder in the
# environment; output must contain what is expected.
function(expect_tavo prefix expected)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=TAVO_DATA_DIR --unset=XDG_DATA_HOME
            HOME=${WORK_DIR}/home XDG_DATA_DIRS=${WORK_DIR}/no-system-data
            ${prefix}/bin/tavo ${ARGN}
    WORKING_DIRECTORY ${WORK_DIR}/elsewhere
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    fail("tavo ${ARGN} from ${WORK_DIR}/elsewhere ended with ${result}: ${err}")
  endif()
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    fail("tavo ${ARGN} printed\n${out}\nwithout '${expected}'")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere ${WORK_DIR}/home)
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  fail("cmake --install failed: ${err}")
endif()

# Installed with the prefix /usr, exactly the files of the committed list: a
# file lying about in data/ (a tool's output) is not among them.
if(WITH_GUI)
  set(destdir ${WORK_DIR}/destdir)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir}
                          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    fail("cmake --install --prefix /usr failed: ${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DEXPECTED=${SOURCE_DIR}/packaging/installed-files.txt -DTREE=${destdir}
                          -P ${SOURCE_DIR}/tests/packaging/compare_files.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    fail("${out}")
  endif()
  # Each data file git holds is in the list (the catalogue's sources and the
  # icons, which go to the icon theme, aside).
  find_program(GIT git)
  if(GIT AND EXISTS ${SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ls-files data RESULT_VARIABLE result OUTPUT_VARIABLE tracked)
    string(REPLACE "\n" ";" tracked "${tracked}")
    list(FILTER tracked EXCLUDE REGEX "^data/(messages|icons)/|/\\.gitignore$|^$")
    foreach(file IN LISTS tracked)
      string(REGEX REPLACE "^data/" "" file "${file}")
      expect_file(${destdir}/usr/share/tavo-setup/${file})
    endforeach()
  endif()
endif()
expect_file(${prefix}/bin/tavo)
expect_file(${prefix}/share/tavo-setup/zelr1.dat)
expect_file(${prefix}/share/tavo-setup/message.dat)
expect_file(${prefix}/share/tavo-setup/codes/single_key.zel)
expect_no_file(${prefix}/share/tavo-setup/codes/odd_size.zel)
expect_no_file(${prefix}/share/tavo-setup/codes/key_zero.zel)
expect_no_file(${prefix}/share/tavo-setup/messages)
expect_file(${prefix}/share/man/man1/tavo.1.gz)
foreach(lang it de fr es)
  expect_file(${prefix}/share/man/${lang}/man1/tavo.1.gz)
endforeach()
expect_file(${prefix}/share/bash-completion/completions/tavo)
# Not under /usr: the rule goes below the prefix, never into the system's folders.
expect_file(${prefix}/lib/udev/rules.d/60-tavo-ir.rules)

if(WITH_GUI)
  expect_file(${prefix}/bin/tavo-setup)
  expect_file(${prefix}/share/man/man1/tavo-setup.1.gz)
  foreach(lang it de fr es)
    expect_file(${prefix}/share/man/${lang}/man1/tavo-setup.1.gz)
  endforeach()
  expect_file(${prefix}/share/icons/hicolor/48x48/apps/${APP_ID}.png)
  set(desktop ${prefix}/share/applications/${APP_ID}.desktop)
  set(metainfo ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
  expect_file(${desktop})
  expect_file(${metainfo})
  file(READ ${desktop} entry)
  if(NOT entry MATCHES "\nExec=tavo-setup\n" OR entry MATCHES "\nPath=" OR entry MATCHES "${prefix}")
    fail("the desktop entry must start tavo-setup by name, with no folder:\n${entry}")
  endif()
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE result OUTPUT_VARIABLE out)
    if(NOT result EQUAL 0)
      fail("desktop-file-validate: ${out}")
    endif()
  endif()
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE result OUTPUT_VARIABLE out)
    if(NOT result EQUAL 0)
      fail("appstreamcli validate: ${out}")
    endif()
  endif()
  # No display is needed to ask for the version.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          ${prefix}/bin/tavo-setup --version
    RESULT_VARIABLE result OUTPUT_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT out MATCHES "^tavo-setup ")
    fail("tavo-setup --version: ${result} ${out}")
  endif()
endif()

expect_tavo(${prefix} "candidate\t1\t8\tMIRADINE" brand MIRADIN)
expect_tavo(${prefix} "database\t${prefix}/share/tavo-setup\tthe install's data folder" database info)
# An install moved to another prefix still finds its data.
file(RENAME ${prefix} ${WORK_DIR}/moved)
expect_tavo(${WORK_DIR}/moved "candidate\t1\t8\tMIRADINE" brand MIRADIN)
file(REMOVE_RECURSE ${WORK_DIR})
