# Writes the translated manual pages with po4a: OUT/LANG/PAGE.1.gz for every
# language of LANGS and page of PAGES, from SRC/PAGE.1.in and SRC/po/LANG.po.
#
#   cmake -DSRC=... -DOUT=... -DLANGS=it,de -DPAGES=tavo,tavo-setup \
#         -DVERSION=0.1.0 -DREPLY_TIMEOUT_S=3 -DGZIP=/usr/bin/gzip -P translate_pages.cmake
#
# A .po file that msgfmt refuses fails the build. The .po files are read as
# they are (po4a --no-update): an English paragraph that changed since the
# translation has no translation, so it is shown in English, never in its old
# wording. Such a page is out of date and opens with the note of SRC/outdated.txt
# in its language; below OUTDATED_KEEP percent translated, the note stands
# before the English page.
cmake_minimum_required(VERSION 3.25)

foreach(var SRC OUT LANGS PAGES VERSION REPLY_TIMEOUT_S GZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "translate_pages.cmake needs -D${var}=...")
  endif()
endforeach()
string(REPLACE "," ";" LANGS "${LANGS}")
string(REPLACE "," ";" PAGES "${PAGES}")
if(NOT DEFINED OUTDATED_KEEP)
  set(OUTDATED_KEEP 50)
endif()
find_program(PO4A po4a REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)

foreach(lang IN LISTS LANGS)
  execute_process(COMMAND ${MSGFMT} --check -o /dev/null ${SRC}/po/${lang}.po
                  RESULT_VARIABLE failed ERROR_VARIABLE problems)
  if(failed)
    message(FATAL_ERROR "${SRC}/po/${lang}.po is broken:\n${problems}")
  endif()
endforeach()

# One run a threshold: a page is written only when at least that much of it is
# translated.
set(work ${OUT}/po4a)
file(REMOVE_RECURSE ${work})
foreach(keep 100 ${OUTDATED_KEEP})
  file(MAKE_DIRECTORY ${work}/${keep})
  execute_process(COMMAND ${PO4A} --no-update --keep ${keep} --srcdir ${SRC} --destdir ${work}/${keep}
                          ${SRC}/po4a.cfg
                  WORKING_DIRECTORY ${SRC} RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "po4a failed:\n${said}")
  endif()
endforeach()

# The out-of-date notes: "LANG|HEADING|TEXT" a line.
file(STRINGS ${SRC}/outdated.txt note_lines ENCODING UTF-8 REGEX "^[a-z][a-z]\\|")
foreach(line IN LISTS note_lines)
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 lang)
  list(GET fields 1 heading_${lang})
  list(GET fields 2 note_${lang})
endforeach()

foreach(lang IN LISTS LANGS)
  if(NOT DEFINED note_${lang})
    message(FATAL_ERROR "docs/man/outdated.txt has no note for ${lang}")
  endif()
  foreach(page IN LISTS PAGES)
    set(note "")
    if(EXISTS ${work}/100/${lang}/${page}.1.in)
      file(READ ${work}/100/${lang}/${page}.1.in text)
    elseif(EXISTS ${work}/${OUTDATED_KEEP}/${lang}/${page}.1.in)
      file(READ ${work}/${OUTDATED_KEEP}/${lang}/${page}.1.in text)
      set(note "${note_${lang}}")
    else()
      file(READ ${SRC}/${page}.1.in text)
      set(note "${note_${lang}}")
    endif()
    if(note)
      string(REPLACE "@PAGE@" "${page}" note "${note}")
      message(STATUS "${page}.1 (${lang}): translation out of date, the page says so")
      # The note opens the page, right after its NAME section.
      string(FIND "${text}" "\n.SH " first)
      math(EXPR after "${first} + 1")
      string(SUBSTRING "${text}" ${after} -1 rest)
      string(FIND "${rest}" "\n.SH " second)
      math(EXPR at "${after} + ${second} + 1")
      string(SUBSTRING "${text}" 0 ${at} head)
      string(SUBSTRING "${text}" ${at} -1 tail)
      set(text "${head}.SH \"${heading_${lang}}\"\n${note}\n${tail}")
    endif()
    string(REPLACE "@PROJECT_VERSION@" "${VERSION}" text "${text}")
    string(REPLACE "@REPLY_TIMEOUT_S@" "${REPLY_TIMEOUT_S}" text "${text}")
    file(WRITE ${OUT}/${lang}/${page}.1 "${text}")
    execute_process(COMMAND ${GZIP} -9nf ${OUT}/${lang}/${page}.1 RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip failed on ${OUT}/${lang}/${page}.1")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${work})
