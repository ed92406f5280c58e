# The translated pages of docs/man/translate_pages.cmake, on a small German
# page of its own: a complete translation is shown as it is; a changed English
# paragraph is shown in English, never in its old translation, under a note
# that says so; a page mostly changed is the English page under the note; a
# broken .po file fails.
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGZIP=... -P check_translations.cmake

set(note_heading "HINWEIS ZUR ÜBERSETZUNG")

function(fail message)
  message(FATAL_ERROR "translation check: ${message}")
endfunction()

# Copies the fixture, lets edit(text) change its English page, translates it;
# the page's text goes to the variable named by out_var, the script's result to
# result_var.
function(translate case english_from english_to result_var out_var)
  set(src ${WORK_DIR}/${case}/src)
  set(out ${WORK_DIR}/${case}/out)
  file(REMOVE_RECURSE ${WORK_DIR}/${case})
  file(COPY ${SOURCE_DIR}/tests/man/fixture/ DESTINATION ${src})
  file(READ ${src}/demo.1.in page)
  string(REPLACE "${english_from}" "${english_to}" page "${page}")
  file(WRITE ${src}/demo.1.in "${page}")
  foreach(extra IN LISTS ARGN)
    file(APPEND ${src}/po/de.po "${extra}")
  endforeach()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DOUT=${out} -DLANGS=de -DPAGES=demo -DVERSION=9.9 -DREPLY_TIMEOUT_S=3
            -DGZIP=${GZIP} -P ${SOURCE_DIR}/docs/man/translate_pages.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(text "")
  if(result EQUAL 0)
    execute_process(COMMAND ${GZIP} -dc ${out}/de/demo.1.gz OUTPUT_VARIABLE text)
  endif()
  set(${out_var} "${text}\n${said}" PARENT_SCOPE)
endfunction()

function(expect text wanted case)
  # CMake wraps long error lines where the path makes them long: compare with blanks folded.
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    fail("${case}: '${wanted}' is missing from\n${text}")
  endif()
endfunction()

function(expect_not text unwanted case)
  string(FIND "${text}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    fail("${case}: '${unwanted}' must not be in\n${text}")
  endif()
endfunction()

# Complete: the German page, without a note, with the version filled in.
translate(complete "" "" result text)
if(NOT result EQUAL 0)
  fail("complete: the script failed: ${text}")
endif()
expect("${text}" "Der erste Absatz." complete)
expect("${text}" "tavo\\-setup 9.9" complete)
expect_not("${text}" "${note_heading}" complete)

# One paragraph changed: the note after NAME, the new English paragraph, not
# the old translation; the other paragraphs stay German.
translate(one_changed "The first paragraph." "The first paragraph, changed." result text)
if(NOT result EQUAL 0)
  fail("one_changed: the script failed: ${text}")
endif()
expect("${text}" "${note_heading}" one_changed)
expect("${text}" "The first paragraph, changed." one_changed)
expect_not("${text}" "Der erste Absatz." one_changed)
expect("${text}" "Der zweite Absatz." one_changed)
expect("${text}" "man \\-L en demo" one_changed)
string(FIND "${text}" ".SH BEZEICHNUNG" name_at)
string(FIND "${text}" "${note_heading}" note_at)
string(FIND "${text}" ".SH BESCHREIBUNG" description_at)
if(NOT (name_at LESS note_at AND note_at LESS description_at))
  fail("one_changed: the note is not between NAME and DESCRIPTION:\n${text}")
endif()
expect("${text}" "translation out of date" one_changed)

# Most of the page changed: the English page under the note.
translate(most_changed "paragraph" "passage" result text)
if(NOT result EQUAL 0)
  fail("most_changed: the script failed: ${text}")
endif()
expect("${text}" "${note_heading}" most_changed)
expect("${text}" ".SH DESCRIPTION" most_changed)
expect("${text}" "The second passage." most_changed)
expect_not("${text}" "Der zweite Absatz." most_changed)

# A broken .po file: an unterminated string.
translate(broken_po "" "" result text "\nmsgid \"Broken\"\nmsgstr \"Kaputt\n")
if(result EQUAL 0)
  fail("broken_po: the script accepted a broken .po file")
endif()
expect("${text}" "po/de.po is broken" broken_po)
