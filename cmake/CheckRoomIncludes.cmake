# Fails when a source file includes a header of a room it may not include, or a header of its own
# tree by a path that names no room. Every spelling counts: blanks around the '#', quotes or
# angle brackets. Run with:
#   cmake -DROOT=formlib/model -DTREE=model -P CheckRoomIncludes.cmake
#   cmake -DROOT=src -DTREE=program -P CheckRoomIncludes.cmake
cmake_minimum_required(VERSION 3.25)

# The model's rooms, lowest first, each with the rooms it may include beside itself.
set(model_rooms rtl core controls reader runtime)
set(allowed_rtl "")
set(allowed_core rtl)
set(allowed_controls rtl core)
set(allowed_reader rtl core controls)
set(allowed_runtime rtl core controls)

# The program's rooms: each may include the model's, and the rooms named here. The headers of
# other targets that a room may include by a bare name follow "outside".
set(program_rooms resources editor/context editor/marks editor/selection editor/drag editor/pick
    editor/readout editor/history editor/commands editor/files editor program)
set(tools editor/selection editor/drag editor/pick editor/readout editor/history editor/commands
    editor/files)
set(allowed_resources ${model_rooms})
set(outside_resources EmbeddedForms.h)
set(allowed_editor/context ${model_rooms})
set(allowed_editor/marks ${model_rooms} editor/context)
foreach(tool IN LISTS tools)
  set(allowed_${tool} ${model_rooms} resources editor/context editor/marks)
endforeach()
set(allowed_editor ${model_rooms} resources editor/context editor/marks ${tools})
set(allowed_program ${model_rooms} resources editor/context editor/marks ${tools} editor)
set(outside_program QtBackend.h)

set(rooms ${${TREE}_rooms})
set(all_rooms ${model_rooms} ${program_rooms})

# The room an included path belongs to: the longest room that is a folder of the path; empty
# for a path in no room.
function(room_of path result)
  set(found "")
  foreach(room IN LISTS all_rooms)
    string(LENGTH "${room}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    string(LENGTH "${found}" found_length)
    if(head STREQUAL "${room}/" AND length GREATER found_length)
      set(found ${room})
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(room IN LISTS rooms)
  set(allowed ${room} ${allowed_${room}})
  list(JOIN allowed ", " allowed_text)
  file(GLOB files "${ROOT}/${room}/*.h" "${ROOT}/${room}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" path "${line}")
      string(REGEX MATCH "^[ \t]*#[ \t]*include[ \t]*\"" quoted "${line}")
      room_of("${path}" included_room)
      if(included_room STREQUAL "")
        # A system or library header by angle brackets, or an outside header the room may use.
        if(NOT quoted OR path IN_LIST outside_${room})
          continue()
        endif()
      elseif(included_room IN_LIST allowed)
        continue()
      endif()
      string(APPEND faults "\n  ${room}/ may include only ${allowed_text}: ${file}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "An include runs across the rooms of ${ROOT}:${faults}")
endif()
