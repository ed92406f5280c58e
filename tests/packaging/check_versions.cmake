# The version of the build, of debian/changelog and of the RPM recipe (its
# Version tag and its newest changelog entry) are one. The upstream tarball
# leaves debian/ out: then the RPM recipe alone is compared.
#   cmake -DSOURCE_DIR=... -DVERSION=... -P check_versions.cmake
set(places rpm rpm_changelog)
if(EXISTS "${SOURCE_DIR}/debian/changelog")
  file(STRINGS "${SOURCE_DIR}/debian/changelog" debian_top LIMIT_COUNT 1)
  string(REGEX MATCH "\\(([^)-]+)-[^)]+\\)" _ "${debian_top}")
  set(debian "${CMAKE_MATCH_1}")
  list(APPEND places debian)
endif()

file(READ "${SOURCE_DIR}/packaging/rpm/tavo-setup.rpmbuild" recipe)
string(REGEX MATCH "\nVersion:[ \t]*([^ \t\n]+)" _ "${recipe}")
set(rpm "${CMAKE_MATCH_1}")
string(REGEX MATCH "%changelog\n\\*[^\n]* - ([^ \n-]+)-[^ \n]+\n" _ "${recipe}")
set(rpm_changelog "${CMAKE_MATCH_1}")

foreach(place ${places})
  if(NOT "${${place}}" STREQUAL "${VERSION}")
    message(FATAL_ERROR "the build is version ${VERSION}; ${place} says '${${place}}'")
  endif()
endforeach()
message(STATUS "version ${VERSION} in the build and in: ${places}")
