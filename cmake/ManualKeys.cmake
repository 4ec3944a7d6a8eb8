# Reads the key and mouse tables of docs/keys.md into the manual page's KEYS section, so that
# the page lists exactly the keys the document does: one tagged paragraph per row, the first
# cell in bold, the second as the text.

# Groff text of one table cell: no Markdown backticks, backslashes escaped, and a line that
# would start with a control character made plain.
function(_formtweak_manual_text cell out)
  string(STRIP "${cell}" text)
  string(REPLACE "`" "" text "${text}")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets `out` to the section's groff source, from the rows of the tables under the headings
# "## Bindings" and "## Mouse modifiers" of `document`.
function(formtweak_manual_keys document out)
  file(STRINGS "${document}" lines ENCODING UTF-8)
  set(section "")
  set(groff "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## (.*)$")
      set(section "${CMAKE_MATCH_1}")
      if(section STREQUAL "Mouse modifiers")
        string(APPEND groff ".PP\nHeld during a mouse action:\n")
      endif()
      continue()
    endif()
    if(NOT section MATCHES "^(Bindings|Mouse modifiers)$" OR NOT line MATCHES "^\\| ")
      continue()
    endif()
    # A row: | first | second |, not the header nor the rule under it.
    if(NOT line MATCHES "^\\| ([^|]+) \\| (.+) \\|$")
      continue()
    endif()
    set(first "${CMAKE_MATCH_1}")
    set(second "${CMAKE_MATCH_2}")
    if(first MATCHES "^(key|held|-+)$")
      continue()
    endif()
    _formtweak_manual_text("${first}" first)
    _formtweak_manual_text("${second}" second)
    string(APPEND groff ".TP\n.B ${first}\n${second}\n")
  endforeach()
  set(${out} "${groff}" PARENT_SCOPE)
endfunction()
