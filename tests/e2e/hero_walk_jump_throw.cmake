# The hero on a small test level, driven by the real game loop on the
# virtual clock: he walks right, jumps onto a platform, stands on it and
# throws a stone. Dumps and shots along the way stay in OUT for a look.
#   cmake -DGAME=<abuzelbo> -DHELPER=<hero_level> -DDATA=<data folder> -DOUT=<scratch folder>
#         [-DPAD=1] -P hero_walk_jump_throw.cmake

cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${DATA}/ DESTINATION ${OUT}/data)
execute_process(COMMAND ${HELPER} write ${OUT}/data RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not write the test level (${rc})")
endif()

# 20 ms frames. By frame 400 the screen has faded in, the frame timing
# has settled and the level's banner has flown off again; the hero starts
# at the left, facing right.
# With -DPAD=1 a gamepad made of software plays the same moves: the stick
# walks, A jumps, X throws.
if(PAD)
  file(WRITE ${OUT}/input.txt
"5 pad attach
400 pad stick 32767 0
445 pad press a
446 pad release a
462 pad stick 0 0
530 pad press x
531 pad release x
")
else()
  file(WRITE ${OUT}/input.txt
"400 down right
445 tap space
462 up right
530 tap rctrl
")
endif()

set(steps start:390 walk:435 air:465 landed:490 stand:525 throw:532 flight:538)
set(shots start walk air landed throw flight)
set(outputs)
foreach(step ${steps})
  string(REPLACE ":" ";" pair ${step})
  list(GET pair 0 name)
  list(GET pair 1 frame)
  list(APPEND outputs --dump ${frame}:${OUT}/${name}.txt)
  if(name IN_LIST shots)
    list(APPEND outputs --shot ${frame}:${OUT}/${name}.png)
  endif()
endforeach()

execute_process(
  COMMAND ${GAME} --headless --frames 540 --frame-ms 20 --input ${OUT}/input.txt
          --data ${OUT}/data --config ${OUT}/config ${outputs}
          W tiblek morva level=1
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 180)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run ended with ${rc}\n${out}\n${err}")
endif()

execute_process(COMMAND ${HELPER} check ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the hero's run in ${OUT} went wrong:\n${err}")
endif()
