# Fails when an include in src/ reaches up the ladder of layers, when two
# folders include each other, or when a folder has no place on the ladder.
#   cmake -DSOURCE=<tree> -P include_ladder.cmake

cmake_minimum_required(VERSION 3.25)

# Bottom to top; folders on one rung (joined by commas) may include each
# other one way only.
set(rungs platform core input,graphics,sound playfield play frontend,quiz shell harness)

set(rung 0)
foreach(folders ${rungs})
  string(REPLACE "," ";" folders ${folders})
  foreach(folder ${folders})
    set(rung_of_${folder} ${rung})
  endforeach()
  math(EXPR rung "${rung} + 1")
endforeach()

set(failures "")
set(edges "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE}/src ${SOURCE}/src/*)
list(FILTER sources INCLUDE REGEX "\\.(h|hpp|c|cc|cpp|inc)$")
foreach(path ${sources})
  string(REGEX MATCH "^[^/]+" from "${path}")
  if(NOT DEFINED rung_of_${from})
    string(APPEND failures "  src/${path}: folder src/${from}/ has no place on the ladder (tests/layers/include_ladder.cmake)\n")
    continue()
  endif()
  file(STRINGS ${SOURCE}/src/${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"](\\.\\./)*([a-z_]+)/")
      continue()
    endif()
    set(to ${CMAKE_MATCH_2})
    if(to STREQUAL from OR NOT DEFINED rung_of_${to})
      continue()  # its own folder, or a system header such as <sys/stat.h>
    endif()
    string(STRIP "${line}" line)
    if(rung_of_${to} GREATER rung_of_${from})
      string(APPEND failures "  src/${path}: ${line} reaches up from ${from} to ${to}\n")
    endif()
    if(rung_of_${to} EQUAL rung_of_${from})
      list(APPEND edges "${from}>${to}")
      set(first_${from}_${to} "src/${path}: ${line}")
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES edges)
foreach(edge ${edges})
  string(REPLACE ">" ";" pair "${edge}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  if("${to}>${from}" IN_LIST edges AND from STRLESS to)
    string(APPEND failures "  ${from} and ${to} include each other:\n    ${first_${from}_${to}}\n    ${first_${to}_${from}}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "the include ladder is broken (README.md, \"Layout\"):\n${failures}")
endif()
list(LENGTH sources count)
message(STATUS "every include of ${count} sources reaches down the ladder")
