# THE WAREHOUSE at one frame length: the hero jumps on the spot, walks
# right and throws stones up at the watcher on its shelf for three
# seconds. The route runs on game time: its steps are milliseconds after
# frame 80, when the frame timing has settled at any of these lengths, so
# the hero does the same at every frame rate.
# The jump must leave the floor and land again at any frame length; with
# -DKILLS=1 the stones must kill the watcher, as they do at 20 ms.
#   cmake -DGAME=<abuzelbo> -DDATA=<game data> -DOUT=<scratch folder>
#         -DFRAME_MS=<ms a frame> -DKILLS=<0|1> -P frame_rate_run.cmake

set(START 80)
set(FLOOR_Y 380)
set(WATCHER_SLOT 6)

if(NOT EXISTS ${DATA}/zelbo01m.lbm)
  message(FATAL_ERROR "no game data in ${DATA}: build the game_data target first")
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# The frame at which a step `ms` after the start falls.
function(frame_at ms var)
  math(EXPR f "${START} + (${ms} + ${FRAME_MS} - 1) / ${FRAME_MS}")
  set(${var} ${f} PARENT_SCOPE)
endfunction()

frame_at(0 jump)
frame_at(1500 walk)
frame_at(2800 stop)
frame_at(3000 fire)
frame_at(6000 cease)
frame_at(7000 last)
file(WRITE ${OUT}/route.txt
"${jump} tap space
${walk} down right
${stop} up right
${fire} down rctrl
${cease} up rctrl
")

# A dump every frame of the jump, one before the walk and one at the end.
set(args --headless --frames ${last} --frame-ms ${FRAME_MS} --data ${DATA} --config ${OUT}/config
         --input ${OUT}/route.txt)
foreach(frame RANGE ${jump} ${walk})
  list(APPEND args --dump ${frame}:${OUT}/state${frame}.txt)
endforeach()
list(APPEND args --dump ${last}:${OUT}/state${last}.txt --shot ${fire}:${OUT}/throwing.png)
execute_process(
  COMMAND ${GAME} ${args} W "tiblek morva" level=1
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run at ${FRAME_MS} ms a frame ended with ${rc}\n${out}\n${err}")
endif()

function(read_dump frame var)
  if(NOT EXISTS ${OUT}/state${frame}.txt)
    message(FATAL_ERROR "the run did not write state${frame}.txt")
  endif()
  file(READ ${OUT}/state${frame}.txt text)
  set(${var} "\n${text}" PARENT_SCOPE)
endfunction()

# The hero's state and height in a dump.
function(hero_in text state_var y_var)
  string(REGEX MATCH "\nhero ([a-z]+) x [-0-9.]+ y ([-0-9]+)" found "${text}")
  if(NOT found)
    message(FATAL_ERROR "no hero line in:${text}")
  endif()
  set(${state_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${y_var} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

function(value text name var)
  string(REGEX MATCH "\n${name} ([-0-9.]+)\n" found "${text}")
  if(NOT found)
    message(FATAL_ERROR "no ${name} line in:${text}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The frame timing has settled at this frame length before the route.
read_dump(${jump} first)
value("${first}" speed_factor factor)
math(EXPR ticks "${FRAME_MS} / 10")
if(NOT factor MATCHES "^${ticks}\\.0+$")
  message(FATAL_ERROR "speed_factor ${factor} at frame ${jump}, not ${ticks}: the route starts too early")
endif()
value("${first}" enemies_left enemies_before)
if(NOT first MATCHES "\nsprite ${WATCHER_SLOT} shown x 448")
  message(FATAL_ERROR "state${jump}.txt lists no watcher in slot ${WATCHER_SLOT}:${first}")
endif()

# The jump: up off the floor by more than a kerb, then standing on it again.
set(highest ${FLOOR_Y})
foreach(frame RANGE ${jump} ${walk})
  read_dump(${frame} state)
  hero_in("${state}" hero_state y)
  if(y LESS highest)
    set(highest ${y})
  endif()
endforeach()
math(EXPR rise "${FLOOR_Y} - ${highest}")
if(rise LESS 20)
  message(FATAL_ERROR "at ${FRAME_MS} ms a frame the hero rose only ${rise} px off the floor")
endif()
read_dump(${walk} landed)
hero_in("${landed}" hero_state y)
if(NOT hero_state STREQUAL "standing" OR NOT y EQUAL FLOOR_Y)
  message(FATAL_ERROR "at ${FRAME_MS} ms a frame the hero is ${hero_state} at y ${y} after his jump")
endif()

read_dump(${last} end)
value("${end}" lives lives)
value("${first}" lives lives_before)
if(NOT lives EQUAL lives_before)
  message(FATAL_ERROR "the hero lost a life at ${FRAME_MS} ms a frame:${end}")
endif()
if(KILLS)
  value("${end}" enemies_left enemies_after)
  math(EXPR killed "${enemies_before} - ${enemies_after}")
  if(NOT killed EQUAL 1 OR end MATCHES "\nsprite ${WATCHER_SLOT} ")
    message(FATAL_ERROR "at ${FRAME_MS} ms a frame the stones did not kill the watcher:${end}")
  endif()
endif()
message(STATUS "${FRAME_MS} ms a frame: the jump rose ${rise} px")
