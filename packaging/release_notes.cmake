# kestran_release_notes(<CHANGELOG.md> <packager>)
#
# Reads the release history from CHANGELOG.md, the one place it is written,
# and sets in the caller's scope what each package says of it:
#  - KESTRAN_NEWEST_RELEASE: the version of the newest section;
#  - KESTRAN_METAINFO_RELEASES: the AppStream <release> elements;
#  - KESTRAN_DEBIAN_CHANGELOG: the whole Debian changelog, signed by <packager>;
#  - KESTRAN_WHAT_IS_NEW: the releases as the Windows README.txt lists them.
# A section is "## <version> - <YYYY-MM-DD>" followed by "- " items, whose
# further lines are indented by two blanks; anything else in a section stops
# the configuration with the line at fault, so that no package quietly drops
# a part of the history. An item that starts "Linux: " is left out of the
# Windows README.txt, one that starts "Windows: " out of the metainfo and the
# Debian changelog. CMake runs again when the file changes.

# "Tue, 15 Dec 2026 00:00:00 +0000" for 2026-12-15: the Debian changelog's
# date (RFC 5322) at midnight UTC, the time package builds take as theirs.
function(kestran_rfc5322_date iso result)
  string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" _ "${iso}")
  set(year ${CMAKE_MATCH_1})
  set(month ${CMAKE_MATCH_2})
  set(day ${CMAKE_MATCH_3})
  # Sakamoto's day of the week: 0 is Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  list(GET weekdays ${weekday} weekday_name)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET months ${index} month_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${result} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(kestran_release_notes changelog packager)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  file(READ "${changelog}" text)
  # Semicolons and brackets would split or join CMake list elements: they
  # travel as other characters and come back at the end.
  string(ASCII 1 semicolon)
  string(ASCII 2 open_bracket)
  string(ASCII 3 close_bracket)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open_bracket}" text "${text}")
  string(REPLACE "]" "${close_bracket}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(versions "")
  set(metainfo "")
  set(debian "")
  set(windows "")
  set(version "")
  set(item "")  # the item being read, its lines joined by "\n"
  set(number 0)
  # One blank line more at the end closes the last item and section.
  foreach(line IN LISTS lines ITEMS "" "## end")
    math(EXPR number "${number} + 1")
    if(line MATCHES "^- (.+)$" AND version)
      set(next_item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ].*)$" AND NOT item STREQUAL "")
      string(APPEND item "\n${CMAKE_MATCH_1}")
      continue()
    elseif(line STREQUAL "" OR line MATCHES "^## ")
      set(next_item "")
    elseif(version)
      message(FATAL_ERROR "${changelog}:${number}: not an item of the release (\"- \" or two blanks): ${line}")
    else()
      continue()  # the words before the first release
    endif()

    # The item read so far is complete. One that starts "Linux: " or
    # "Windows: " is of that system's packages alone and goes without the
    # prefix.
    if(NOT item STREQUAL "")
      set(system "")
      if(item MATCHES "^(Linux|Windows): ")
        set(system "${CMAKE_MATCH_1}")
        string(LENGTH "${CMAKE_MATCH_0}" prefix_length)
        string(SUBSTRING "${item}" ${prefix_length} -1 item)
      endif()
      string(REGEX REPLACE "\n" " " one_line "${item}")
      string(REPLACE "`" "" one_line "${one_line}")
      string(REPLACE "&" "&amp;" one_line "${one_line}")
      string(REPLACE "<" "&lt;" one_line "${one_line}")
      string(REPLACE ">" "&gt;" one_line "${one_line}")
      if(NOT system STREQUAL "Windows")
        string(APPEND metainfo "          <li>${one_line}</li>\n")
        string(REPLACE "\n" "\n    " debian_item "${item}")
        string(APPEND debian "  * ${debian_item}\n")
      endif()
      if(NOT system STREQUAL "Linux")
        string(REPLACE "\n" "\n    " windows_item "${item}")
        string(APPEND windows "  - ${windows_item}\n")
      endif()
      set(item "")
    endif()
    if(NOT next_item STREQUAL "")
      set(item "${next_item}")
      continue()
    endif()
    if(NOT line MATCHES "^## ")
      continue()
    endif()

    # A section ends where the next begins.
    if(version)
      string(APPEND metainfo "        </ul>\n      </description>\n    </release>\n")
      string(APPEND debian "\n -- ${packager}  ${rfc_date}\n")
      set(version "")
    endif()
    if(line STREQUAL "## end")
      break()
    endif()
    if(NOT line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
      message(FATAL_ERROR "${changelog}:${number}: a release is \"## <version> - <YYYY-MM-DD>\": ${line}")
    endif()
    set(version "${CMAKE_MATCH_1}")
    set(date "${CMAKE_MATCH_2}")
    if(version IN_LIST versions)
      message(FATAL_ERROR "${changelog}:${number}: version ${version} comes twice")
    endif()
    list(APPEND versions "${version}")
    kestran_rfc5322_date("${date}" rfc_date)
    if(NOT debian STREQUAL "")
      string(APPEND debian "\n")
    endif()
    string(APPEND debian "kestran-editor (${version}) unstable; urgency=medium\n\n")
    string(APPEND metainfo "    <release version=\"${version}\" date=\"${date}\">\n"
                           "      <description>\n        <ul>\n")
    if(NOT windows STREQUAL "")
      string(APPEND windows "\n")
    endif()
    string(APPEND windows "  ${version} (${date})\n")
  endforeach()

  if(NOT versions)
    message(FATAL_ERROR "${changelog}: no release (\"## <version> - <YYYY-MM-DD>\") found")
  endif()
  list(GET versions 0 newest)
  foreach(name metainfo debian windows)
    string(REPLACE "${semicolon}" ";" ${name} "${${name}}")
    string(REPLACE "${open_bracket}" "[" ${name} "${${name}}")
    string(REPLACE "${close_bracket}" "]" ${name} "${${name}}")
  endforeach()
  set(KESTRAN_NEWEST_RELEASE "${newest}" PARENT_SCOPE)
  set(KESTRAN_METAINFO_RELEASES "${metainfo}" PARENT_SCOPE)
  set(KESTRAN_DEBIAN_CHANGELOG "${debian}" PARENT_SCOPE)
  set(KESTRAN_WHAT_IS_NEW "${windows}" PARENT_SCOPE)
endfunction()
