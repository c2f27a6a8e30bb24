# Plays one level from the debug start for a minute of game time (3000
# frames of 20 ms) with a scripted hero, taking screenshots and state dumps
# along the way, and checks what they show: the level and its objects (in
# the dumps, and in the shots over the level's backdrop), enemies on the
# move, a coin collected into the counter, a clean exit.
#   cmake -DGAME=<abuzelbo> -DLBMTOOL=<lbmtool> -DLEVEL_SHOT=<level_shot>
#         -DDATA=<game data> -DOUT=<scratch folder>
#         -DLEVEL=<0..2> -DROUTE=<input script> -DENEMIES=<counted enemies>
#         "-DOBJECTS=<slots the set-up fills>" "-DROUTE_SHOTS=<frames worth
#         a picture>" -DWIDTH=<level width> -DHEIGHT=<level height>
#         [-DBUYS=1: the route spends coins in a shop]
#         [-DKILLS=1: the route kills an enemy] -P level_run.cmake

set(FRAMES 3000)
set(DUMP_EVERY 50)
# Once the level has faded in, along the route, halfway, at the end.
separate_arguments(ROUTE_SHOTS)
set(SHOTS 150 ${ROUTE_SHOTS} 1500 3000)
set(ENEMY_SLOTS 2 3 4 5 6 7 13)

if(NOT EXISTS ${DATA}/zelbo01m.lbm)
  message(FATAL_ERROR "no game data in ${DATA}: build the game_data target first")
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# The debug start numbers levels from 1.
math(EXPR debug_level "${LEVEL} + 1")
set(args --headless --frames ${FRAMES} --data ${DATA} --config ${OUT}/config --input ${ROUTE})
# The first dump comes before the route starts; then one every 50 frames.
set(args ${args} --dump 10:${OUT}/state10.txt)
set(dumps 10)
foreach(frame RANGE ${DUMP_EVERY} ${FRAMES} ${DUMP_EVERY})
  list(APPEND args --dump ${frame}:${OUT}/state${frame}.txt)
  list(APPEND dumps ${frame})
endforeach()
# Each shot comes with a dump that gives its camera.
foreach(frame ${SHOTS})
  list(APPEND args --shot ${frame}:${OUT}/shot${frame}.png --dump ${frame}:${OUT}/shot${frame}.txt)
endforeach()

execute_process(
  COMMAND ${GAME} ${args} W "tiblek morva" level=${debug_level}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL} run ended with ${rc}\n${out}\n${err}")
endif()

# Every shot shows the level where its camera stood, with things over it.
set(BACKDROPS zel01d zel02c zel03d)
list(GET BACKDROPS ${LEVEL} backdrop)
execute_process(COMMAND ${LBMTOOL} png ${DATA}/${backdrop}.lbm ${OUT}/${backdrop}.png
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot convert ${backdrop}.lbm: ${err}")
endif()
foreach(frame ${SHOTS})
  file(READ ${OUT}/shot${frame}.txt shot_state)
  string(REGEX MATCH "\ncamera x ([0-9]+) y ([0-9]+)\n" found "${shot_state}")
  if(NOT found)
    message(FATAL_ERROR "shot${frame}.txt gives no camera:\n${shot_state}")
  endif()
  execute_process(COMMAND ${LEVEL_SHOT} ${OUT}/${backdrop}.png ${OUT}/shot${frame}.png ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "shot${frame}.png: ${out}${err}")
  endif()
endforeach()

function(read_dump frame var)
  if(NOT EXISTS ${OUT}/state${frame}.txt)
    message(FATAL_ERROR "the run did not write state${frame}.txt")
  endif()
  file(READ ${OUT}/state${frame}.txt text)
  set(${var} "\n${text}" PARENT_SCOPE)
endfunction()

function(require text line what)
  string(FIND "${text}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks \"${line}\":${text}")
  endif()
endfunction()

# "x y" of a listed sprite, or "" when the slot is not listed.
function(sprite_place text slot var)
  string(REGEX MATCH "\nsprite ${slot} [a-z]+ x ([-0-9.]+) y ([-0-9.]+)" found "${text}")
  if(found)
    set(${var} "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" PARENT_SCOPE)
  else()
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()

function(value text name var)
  string(REGEX MATCH "\n${name} ([-0-9]+)\n" found "${text}")
  if(NOT found)
    message(FATAL_ERROR "no ${name} line in:${text}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The first dump: play in the chosen level with everything its set-up placed.
list(GET dumps 0 first)
read_dump(${first} state)
foreach(line "level ${LEVEL}" "game_mode 2 MODE_PLAY" "enemies_left ${ENEMIES}" "coins_waiting 16" "coins_held 0")
  require("${state}" "${line}" "state${first}.txt")
endforeach()
separate_arguments(OBJECTS)
foreach(slot ${OBJECTS})
  sprite_place("${state}" ${slot} place)
  if(place STREQUAL "")
    message(FATAL_ERROR "state${first}.txt lists no sprite in slot ${slot}:${state}")
  endif()
endforeach()

# Every dump: still in play in the same level; the enemies move and stay
# near the level: within its width but for the warehouse's patroller,
# whose walk reaches 80 px out past the left edge, and within its height
# but for the weights, which hang 50 px above it and fall a little below
# it before they go back. The souk's wrap flier (slot 7) is left out: it
# drops out of the level at the start. The coins that are collected reach
# the counter and stay counted.
set(x_low -80)
set(x_limit ${WIDTH})
math(EXPR y_limit "${HEIGHT} + 60")
if(LEVEL EQUAL 1)
  list(REMOVE_ITEM ENEMY_SLOTS 7)
endif()
set(previous "${state}")
set(enemy_moved 0)
set(counted_at 0)
set(bought_at 0)
set(killed 0)
set(held_before 0)
set(items_before 0)
foreach(frame ${dumps})
  read_dump(${frame} state)
  require("${state}" "level ${LEVEL}" "state${frame}.txt")
  require("${state}" "game_mode 2 MODE_PLAY" "state${frame}.txt")
  foreach(slot ${ENEMY_SLOTS})
    sprite_place("${previous}" ${slot} before)
    sprite_place("${state}" ${slot} after)
    if(NOT before STREQUAL "" AND NOT after STREQUAL "" AND NOT before STREQUAL after)
      set(enemy_moved 1)
    endif()
    if(NOT after STREQUAL "")
      string(REPLACE " " ";" xy "${after}")
      list(GET xy 0 x)
      list(GET xy 1 y)
      if(x LESS x_low OR x GREATER x_limit OR y LESS -60 OR y GREATER y_limit)
        message(FATAL_ERROR "state${frame}.txt: the enemy in slot ${slot} has left the level at (${x}, ${y})")
      endif()
    endif()
  endforeach()
  value("${state}" coins_held held)
  if(held GREATER 0 AND counted_at EQUAL 0)
    set(counted_at ${frame})
    require("${state}" "coin_counter 1" "state${frame}.txt")
    value("${state}" level_score level_score)
    if(level_score LESS 500)
      message(FATAL_ERROR "state${frame}.txt: ${held} coins counted but level_score ${level_score}")
    endif()
  endif()
  # Coins spent in a shop: fewer held, one more item in the row.
  value("${state}" inventory_items items)
  if(held LESS held_before AND items GREATER items_before AND bought_at EQUAL 0)
    set(bought_at ${frame})
  endif()
  value("${state}" enemies_left left)
  if(left LESS ENEMIES AND killed EQUAL 0)
    set(killed ${frame})
  endif()
  set(held_before ${held})
  set(items_before ${items})
  set(previous "${state}")
endforeach()

if(NOT enemy_moved)
  message(FATAL_ERROR "no enemy of level ${LEVEL} moved between two dumps")
endif()
if(counted_at EQUAL 0)
  message(FATAL_ERROR "the hero of level ${LEVEL} collected no coin into the counter:${state}")
endif()
if(KILLS AND NOT killed)
  message(FATAL_ERROR "the hero of level ${LEVEL} killed no enemy")
endif()
if(BUYS AND bought_at EQUAL 0)
  message(FATAL_ERROR "the hero of level ${LEVEL} bought nothing with his coins")
endif()
# The last dump still holds the coins: the hero kept his life to the end.
value("${state}" coins_held held)
value("${state}" coins_waiting waiting)
math(EXPR accounted "${held} + ${waiting}")
if(held LESS 1 OR accounted GREATER 16)
  message(FATAL_ERROR "the last dump of level ${LEVEL} counts ${held} coins with ${waiting} still waiting:${state}")
endif()
set(spent "")
if(bought_at GREATER 0)
  set(spent ", coins spent in a shop by frame ${bought_at}")
endif()
if(killed GREATER 0)
  string(APPEND spent ", an enemy killed by frame ${killed}")
endif()
message(STATUS "level ${LEVEL}: first coin counted by frame ${counted_at}${spent}, ${held} held at the end")
