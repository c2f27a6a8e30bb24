# The level descriptions in data/levels/, read once for the whole build:
# every file there is a level (its "level N" line gives its place; the
# last is the final scene), and the pictures each names are what the level
# tool draws and the game loads. So a level's picture names have one home,
# its .lvl file:
#
#   ZELBO_LEVEL_SOURCES   the .lvl files
#   ZELBO_LEVEL_PICTURES  the picture files they name
#
# and the game's table of them is written into the build tree.

file(GLOB ZELBO_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/levels/*.lvl)
# A changed file is read again at the next build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZELBO_LEVEL_SOURCES})
set(ZELBO_LEVEL_PICTURES "")
set(level_count 0)
foreach(file ${ZELBO_LEVEL_SOURCES})
  get_filename_component(name ${file} NAME)
  file(STRINGS ${file} lines REGEX "^(level|backdrop|collision)[ \t]")
  set(number "")
  set(backdrop "")
  set(collision "")
  foreach(line ${lines})
    if(line MATCHES "^level[ \t]+([0-9]+)")
      set(number ${CMAKE_MATCH_1})
    elseif(line MATCHES "^backdrop[ \t]+([^ \t#]+)")
      set(backdrop ${CMAKE_MATCH_1})
    elseif(line MATCHES "^collision[ \t]+([^ \t#]+)")
      set(collision ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(number STREQUAL "" OR backdrop STREQUAL "")
    message(FATAL_ERROR "${file}: a level needs its \"level N\" and \"backdrop FILE\" lines")
  endif()
  if(DEFINED level_row_${number})
    message(FATAL_ERROR "${file}: level ${number} is ${level_file_${number}} already")
  endif()
  list(APPEND ZELBO_LEVEL_PICTURES ${backdrop})
  if(collision STREQUAL "")
    set(collision ${backdrop})  # the backdrop draws its own lines
  else()
    list(APPEND ZELBO_LEVEL_PICTURES ${collision})
  endif()
  set(level_row_${number} "    {\"${backdrop}\", \"${collision}\"},  // ${name}\n")
  set(level_file_${number} ${name})
  math(EXPR level_count "${level_count} + 1")
endforeach()

set(ZELBO_LEVEL_ROWS "")
math(EXPR last_level "${level_count} - 1")
foreach(number RANGE ${last_level})
  if(NOT DEFINED level_row_${number})
    message(FATAL_ERROR "data/levels/ has ${level_count} levels but none numbered ${number}")
  endif()
  string(APPEND ZELBO_LEVEL_ROWS "${level_row_${number}}")
endforeach()
set(ZELBO_LEVEL_PICTURES_SOURCE ${CMAKE_BINARY_DIR}/generated/level_pictures.cpp)
configure_file(${CMAKE_SOURCE_DIR}/cmake/level_pictures.cpp.in ${ZELBO_LEVEL_PICTURES_SOURCE} @ONLY)
