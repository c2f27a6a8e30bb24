# Plays THE WAREHOUSE from the debug start along its route, headless, with
# the sound written to a file and the state dumped after every frame, and
# has audio_check find the drum loop, the jump, the stone throw and the
# coin pickups in the sound at the frames the dumps show them. Runs it twice:
# the sound file must come out the same both times.
#   cmake -DGAME=<abuzelbo> -DCHECK=<audio_check> -DDATA=<game data>
#         -DROUTE=<input script> -DOUT=<scratch folder> -P warehouse_audio.cmake

set(FRAMES 600)
set(FRAME_MS 20)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/dumps)

set(args --headless --frames ${FRAMES} --frame-ms ${FRAME_MS} --data ${DATA} --input ${ROUTE})
foreach(frame RANGE 1 ${FRAMES})
  list(APPEND args --dump ${frame}:${OUT}/dumps/state${frame}.txt)
endforeach()

foreach(run 1 2)
  execute_process(
    COMMAND ${GAME} ${args} --config ${OUT}/config${run} --audio ${OUT}/run${run}.wav W "tiblek morva" level=1
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "warehouse run ${run} ended with ${rc}\n${out}\n${err}")
  endif()
endforeach()

file(SHA256 ${OUT}/run1.wav first)
file(SHA256 ${OUT}/run2.wav second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs gave different sound files")
endif()

execute_process(
  COMMAND ${CHECK} ${OUT}/run1.wav ${OUT}/dumps 1 ${FRAMES} ${FRAME_MS}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sound does not match the run\n${err}")
endif()
