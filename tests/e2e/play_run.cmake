# Runs the game through play_run (the game with a start of a test's own)
# headless with a scripted hero, dumping the state every 10 frames, and
# hands what it left to play_check.
#   cmake -DPLAY_RUN=<play_run> -DCHECK=<play_check> -DDATA=<game data>
#         -DOUT=<scratch folder> -DFRAMES=<frames> -DLEVEL=<debug level, from 1>
#         "-DSTART=<play_run's own options>" "-DWORDS=<more game words>"
#         -DROUTE=<input script[,more scripts, joined]> "-DSHOTS=<name:frame ...>"
#         "-DCHECK_ARGS=<what play_check checks, and its arguments after the folders>"
#         -P play_run.cmake

if(NOT EXISTS ${DATA}/zelbo01m.lbm)
  message(FATAL_ERROR "no game data in ${DATA}: build the game_data target first")
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# Several scripts are played as one, in the order given.
string(REPLACE "," ";" route_parts "${ROUTE}")
list(LENGTH route_parts route_count)
if(route_count GREATER 1)
  file(WRITE ${OUT}/route.txt "")
  foreach(part ${route_parts})
    file(READ ${part} text)
    file(APPEND ${OUT}/route.txt "${text}")
  endforeach()
  set(ROUTE ${OUT}/route.txt)
endif()

separate_arguments(START)
separate_arguments(WORDS)
separate_arguments(SHOTS)
separate_arguments(CHECK_ARGS)
set(args ${START} --headless --frames ${FRAMES} --data ${DATA} --config ${OUT}/config --input ${ROUTE})
foreach(frame RANGE 10 ${FRAMES} 10)
  list(APPEND args --dump ${frame}:${OUT}/d${frame}.txt)
endforeach()
foreach(shot ${SHOTS})
  string(REPLACE ":" ";" pair ${shot})
  list(GET pair 0 name)
  list(GET pair 1 frame)
  list(APPEND args --shot ${frame}:${OUT}/${name}.png --dump ${frame}:${OUT}/${name}.txt)
endforeach()

execute_process(
  COMMAND ${PLAY_RUN} ${args} W "tiblek morva" level=${LEVEL} ${WORDS}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run ended with ${rc}\n${out}\n${err}")
endif()

list(GET CHECK_ARGS 0 what)
list(REMOVE_AT CHECK_ARGS 0)
execute_process(COMMAND ${CHECK} ${what} ${DATA} ${OUT} ${CHECK_ARGS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run in ${OUT} went wrong:\n${err}")
endif()
