# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The site's last step, once the game and the page are in SITE: the service worker that keeps
# this version's files, then each file that compresses also as .br and .gz, for a static host
# to send as they are (make web-serve does).
# usage: cmake -DSITE=DIR -DTEMPLATE=service-worker.js.in -DBROTLI=PROGRAM -DGZIP=PROGRAM -P finish_site.cmake
file(GLOB_RECURSE names RELATIVE ${SITE} ${SITE}/*)
list(FILTER names EXCLUDE REGEX "\\.(br|gz)$|^service-worker\\.js$")
list(SORT names)
# The version is the files themselves: any change to any of them makes a new worker. Another
# language's data (tolvio2-LANG.*, LANG/tolvio2.mo) is kept only once the page has fetched
# it, so that a player of one language downloads none of the other.
set(hashes "")
set(FILES "'./'")
set(LATER "")
foreach(name ${names})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  if(name MATCHES "^tolvio2-[a-z][a-z](_[A-Z][A-Z])?\\.(data|js)$" OR name MATCHES "/")
    if(LATER)
      string(APPEND LATER ", ")
    endif()
    string(APPEND LATER "'${name}'")
  else()
    string(APPEND FILES ", '${name}'")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)

# Made afresh each time, never older than their file (a server sends none that is older);
# a sibling whose file has gone goes too.
file(GLOB siblings ${SITE}/*.br ${SITE}/*.gz)
foreach(sibling ${siblings})
  string(REGEX REPLACE "\\.(br|gz)$" "" original ${sibling})
  if(NOT EXISTS ${original})
    file(REMOVE ${sibling})
  endif()
endforeach()
file(GLOB compressible ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css ${SITE}/*.wasm ${SITE}/*.data ${SITE}/*.webmanifest)
foreach(file ${compressible})
  # brotli would give its sibling the time in whole seconds, older than the file: its own time.
  execute_process(COMMAND ${BROTLI} --quality=11 --force --keep --no-copy-stat ${file} RESULT_VARIABLE brotli_failed)
  execute_process(COMMAND ${GZIP} -9 --no-name --force --keep ${file} RESULT_VARIABLE gzip_failed)
  if(brotli_failed OR gzip_failed)
    message(FATAL_ERROR "cannot compress ${file}")
  endif()
endforeach()
