# Runs the title screen headless over a small test level and checks the
# screenshots: the backdrop drifts and fades in from black.
#   cmake -DGAME=<abuzelbo> -DHELPER=<title_backdrop> -DDATA=<game data>
#         -DOUT=<scratch folder> -P title_backdrop.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/config)
# The game's own data, with the test level's pictures in place of the levels'.
file(COPY ${DATA}/ DESTINATION ${OUT}/data)

execute_process(COMMAND ${HELPER} write ${OUT}/data RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "writing the test level failed (${rc})\n${err}")
endif()

# Nothing is pressed: the title screen runs by itself.
file(WRITE ${OUT}/input.txt "# no input\n")

set(frames 1 100 200 201 300)
set(shot_args)
set(shot_files)  # frame:file, as the checker takes them
foreach(n ${frames})
  list(APPEND shot_args --shot ${n}:${OUT}/shot${n}.png)
  list(APPEND shot_files ${n}:${OUT}/shot${n}.png)
endforeach()

execute_process(
  COMMAND ${GAME} --headless --frames 300 --data ${OUT}/data --config ${OUT}/config
          --input ${OUT}/input.txt ${shot_args} W
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run ended with ${rc}\n${out}\n${err}")
endif()

execute_process(
  COMMAND ${HELPER} check ${shot_files}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshots do not show the drifting, fading title backdrop\n${err}")
endif()
