# The Debian package, made by CPack (scripts/package builds it with the prefix /usr).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tavo-setup")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The tavo-setup authors")
set(CPACK_PACKAGE_CONTACT "The tavo-setup authors <tavo-setup@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "setup tool for KORVELAN TAVO RC / PRISA RC universal remotes")
set(CPACK_PACKAGE_DESCRIPTION
"Programs a KORVELAN TAVO RC or PRISA RC universal remote control for an
appliance: pick a language, type the brand, pick the model, and the tool
builds the remote's programming image and transfers it over the USB infrared
interface or as a sound played through the speakers.
.
The package holds the window tavo-setup, the command-line tool tavo, a sample
code database with invented brands and codes, and a udev rule that opens the
USB infrared interface to the user at the seat.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_OUTPUT_FILE_PREFIX "${PROJECT_SOURCE_DIR}/dist")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")

set(CPACK_DEBIAN_PACKAGE_NAME "tavo-setup")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tavosetup/tavo-setup")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    "${CMAKE_CURRENT_SOURCE_DIR}/debian/postinst;${CMAKE_CURRENT_SOURCE_DIR}/debian/postrm")

# The copyright file and the changelog, where Debian keeps them.
option(TAVO_DEBIAN_DOCS "Install the Debian copyright file and changelog" OFF)
if(TAVO_DEBIAN_DOCS)
  set(tavo_changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
  add_custom_command(OUTPUT ${tavo_changelog}
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog > ${tavo_changelog}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog)
  add_custom_target(debian-changelog ALL DEPENDS ${tavo_changelog})
  install(FILES debian/copyright ${tavo_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavo-setup COMPONENT cli)
endif()

