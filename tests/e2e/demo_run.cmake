# Records a scripted run of THE WAREHOUSE as a demo, plays it back and
# checks that the playback leaves the same dumps and picture as the run it
# was made from. Then plays back damaged copies: each is refused, or stops
# naming the frame where it went its own way.
#   cmake -DGAME=<abuzelbo> -DDATA=<data folder> -DROUTE=<input script>
#         -DOUT=<scratch folder> -P demo_run.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

set(frames 450)
set(outputs --dump 100:@/d100.txt --dump 450:@/d450.txt --shot 450:@/shot.png)

function(run_game result_var dir)
  file(MAKE_DIRECTORY ${OUT}/${dir})
  string(REPLACE "@" "${OUT}/${dir}" outs "${outputs}")
  execute_process(
    COMMAND ${GAME} --headless --data ${DATA} --config ${OUT}/${dir}/config ${outs} ${ARGN}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 300)
  set(${result_var} "${rc}" PARENT_SCOPE)
  set(${result_var}_err "${err}" PARENT_SCOPE)
endfunction()

run_game(rc recorded --frames ${frames} --input ${ROUTE} --record ${OUT}/demo.txt
         "tiblek morva" level=0)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recorded run ended with ${rc}\n${rc_err}")
endif()

file(READ ${OUT}/demo.txt demo)
foreach(line "abuzelbo demo 1\ndata " "\nframe-ms 20\n" "\nword tiblek morva\nword level=0\n" "\n60 down right\n"
             "\n100 check " "\n400 check " "\nend 450\n")
  string(FIND "${demo}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "demo.txt lacks \"${line}\":\n${demo}")
  endif()
endforeach()

# The playback takes its words and its length from the demo.
run_game(rc played --playdemo ${OUT}/demo.txt)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the playback ended with ${rc}\n${rc_err}")
endif()
foreach(f d100.txt d450.txt shot.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/recorded/${f} ${OUT}/played/${f} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the playback's ${f} differs from the recorded run's")
  endif()
endforeach()
# The hero moved: a demo of a hero standing still would prove little.
file(STRINGS ${OUT}/recorded/d100.txt hero100 REGEX "^hero ")
file(STRINGS ${OUT}/recorded/d450.txt hero450 REGEX "^hero ")
if(hero100 STREQUAL hero450)
  message(FATAL_ERROR "the hero did not move: ${hero450}")
endif()

# Damaged copies: what is changed; the exit code; what the message says.
string(REGEX MATCH "\n200 check [^\n]*" check200 "${demo}")
string(REGEX MATCH "\ndata [0-9a-f]*" data_line "${demo}")
set(cases
  "abuzelbo demo 1|abuzelbo demo 7|2|a demo of version 7"
  "${data_line}|\ndata 0123456789abcdef|2|was recorded on other game data"
  "\nend 450\n|\n|2|cut short"
  "${check200}|\n200 check 1 2 3 4|1|went its own way by frame 200"
  "\n60 down right\n|\n60 down right\n60 close\n|1|the game ended at frame 59, the recording at frame 450")
set(n 0)
foreach(case IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(LENGTH parts len)
  if(NOT len EQUAL 4)
    message(FATAL_ERROR "bad case ${n}: [${case}]")
  endif()
  list(GET parts 0 from)
  list(GET parts 1 to)
  list(GET parts 2 want_rc)
  list(GET parts 3 want_message)
  string(REPLACE "${from}" "${to}" damaged "${demo}")
  file(WRITE ${OUT}/damaged${n}.txt "${damaged}")
  run_game(rc damaged${n} --playdemo ${OUT}/damaged${n}.txt)
  string(FIND "${rc_err}" "${want_message}" at)
  if(NOT rc EQUAL want_rc OR at EQUAL -1)
    message(FATAL_ERROR "damaged${n}.txt: ended with ${rc} (want ${want_rc}), saying:\n${rc_err}\nwant: ${want_message}")
  endif()
endforeach()
