# The RPM, made by CPack from the same install rules as the Debian package
# (scripts/package --rpm builds it with the prefix /usr).
set(CPACK_RPM_PACKAGE_NAME "tavo-setup")
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)  # tavo-setup-<version>-1.<arch>.rpm
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE "GPL-3.0-or-later")
set(CPACK_RPM_PACKAGE_SUMMARY "Setup tool for KORVELAN TAVO RC / PRISA RC universal remotes")
set(CPACK_RPM_PACKAGE_GROUP "Applications/System")
set(CPACK_RPM_PACKAGE_URL "https://github.com/tavosetup/tavo-setup")
# The Debian description, with its "." lines as the empty lines RPM uses.
string(REPLACE "\n.\n" "\n\n" CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_CHANGELOG_FILE "${CMAKE_CURRENT_SOURCE_DIR}/rpm/changelog")
# Dependencies come from the binaries (rpm's own scan of their libraries).
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_AUTOPROV ON)
# The same files as the .deb: no /usr/lib/.build-id links beside the programs.
# The packager is the project, as the Debian package's maintainer.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none\n%define packager ${CPACK_PACKAGE_CONTACT}")
set(CPACK_RPM_POST_INSTALL_SCRIPT_FILE "${CMAKE_CURRENT_SOURCE_DIR}/rpm/post")
set(CPACK_RPM_POST_UNINSTALL_SCRIPT_FILE "${CMAKE_CURRENT_SOURCE_DIR}/rpm/postun")

# Folders the system owns: the package puts files in them, but does not own them.
set(tavo_prefix "${CMAKE_INSTALL_PREFIX}")
set(tavo_datadir "${tavo_prefix}/${CMAKE_INSTALL_DATADIR}")
set(tavo_mandir "${tavo_prefix}/${CMAKE_INSTALL_MANDIR}")
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    ${tavo_system_udevdir} ${tavo_system_udevdir}/rules.d ${tavo_prefix}/lib/udev ${tavo_prefix}/lib/udev/rules.d
    ${tavo_datadir}/applications ${tavo_datadir}/metainfo
    ${tavo_datadir}/bash-completion ${tavo_datadir}/bash-completion/completions
    ${tavo_datadir}/icons ${tavo_datadir}/icons/hicolor
    ${tavo_mandir} ${tavo_mandir}/man1)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
       ${tavo_datadir}/icons/hicolor/${size}x${size} ${tavo_datadir}/icons/hicolor/${size}x${size}/apps)
endforeach()
foreach(lang it de fr es)
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${tavo_mandir}/${lang} ${tavo_mandir}/${lang}/man1)
endforeach()
if(TAVO_UDEV_RULESDIR)
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${TAVO_UDEV_RULESDIR})
endif()
