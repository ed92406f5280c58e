# Every built manual page, English and translated, renders without a warning
# from man (groff): a translation that broke a macro or an escape shows here.
# cmake -DPAGES_DIR=... -P check_rendering.cmake
find_program(MAN man)
if(NOT MAN)
  message("SKIP: man is not installed")
  return()
endif()
file(GLOB_RECURSE pages ${PAGES_DIR}/*.1.gz)
list(LENGTH pages count)
if(count LESS 10)
  message(FATAL_ERROR "only ${count} pages in ${PAGES_DIR}: ${pages}")
endif()
foreach(page IN LISTS pages)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LANG=C.UTF-8 LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING=
            ${MAN} --warnings -E UTF-8 -l ${page}
    RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page} does not render cleanly (${result}):\n${warnings}")
  endif()
  if(shown STREQUAL "")
    message(FATAL_ERROR "${page} renders as nothing")
  endif()
endforeach()
message("${count} pages render cleanly")
