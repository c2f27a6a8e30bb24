# Runs the game headless for 600 frames with scripted input, a screenshot
# and state dumps, and checks what it left behind. Then checks that a run
# asked for a frame it never reaches fails.
#   cmake -DGAME=<abuzelbo> -DOUT=<scratch folder> -P headless_run.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# Input of every kind; the game goes inactive for a while at frame 100,
# during which neither frames nor the clock move.
file(WRITE ${OUT}/input.txt
"# keys, pointer, focus
10 down right
20 up right
30 tap space
40 click left 40 40
50 move 320 200
60 press right
61 release right
100 deactivate
150 activate
")

execute_process(
  COMMAND ${GAME} --headless --frames 600 --input ${OUT}/input.txt
          --shot 600:${OUT}/shot.png --dump 300:${OUT}/mid.txt --dump 600:${OUT}/state.txt
          --config ${OUT}/config W
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run ended with ${rc}\n${out}\n${err}")
endif()

foreach(f shot.png mid.txt state.txt)
  if(NOT EXISTS ${OUT}/${f})
    message(FATAL_ERROR "the run did not write ${f}")
  endif()
endforeach()

file(READ ${OUT}/shot.png png_head LIMIT 8 HEX)
if(NOT png_head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "shot.png is not a PNG file (${png_head})")
endif()

file(READ ${OUT}/state.txt state)
# 600 frames of 20 virtual ms from a clock that starts at 1000.
foreach(line "frame 600" "clock_ms 13000" "game_mode 0 MODE_TITLE" "app_active 1")
  string(FIND "${state}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "state.txt lacks \"${line}\":\n${state}")
  endif()
endforeach()
# The title screen plays a live level behind it: the hero and its objects are listed.
foreach(line "\nhero " "\nactive_sprites " "\nsprite 8 ")
  string(FIND "${state}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "state.txt lists no \"${line}\":\n${state}")
  endif()
endforeach()
file(READ ${OUT}/mid.txt mid)
string(FIND "${mid}" "clock_ms 7000\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "mid.txt does not stand at 7000 ms:\n${mid}")
endif()

# A screenshot of a frame the run never reaches is a failure.
execute_process(
  COMMAND ${GAME} --headless --frames 5 --shot 6:${OUT}/never.png --config ${OUT}/config
  RESULT_VARIABLE rc
  OUTPUT_QUIET ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT rc EQUAL 1 OR EXISTS ${OUT}/never.png)
  message(FATAL_ERROR "an unreachable screenshot gave ${rc}\n${err}")
endif()

# --measure gives the frames' cost against the copy floor sampled beside
# them: every frame after the first ten counted, and a floor of them all.
execute_process(
  COMMAND ${GAME} --headless --measure --frames 40 --config ${OUT}/config W
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT out MATCHES "measure: frames 30, frame [0-9.]+ us \\(median\\), copy floor ([0-9.]+) us, ratio ([0-9.]+), peak memory [1-9][0-9]* KB")
  message(FATAL_ERROR "--measure gave ${rc}:\n${out}\n${err}")
endif()
if(CMAKE_MATCH_1 LESS_EQUAL 0 OR CMAKE_MATCH_2 LESS_EQUAL 0)
  message(FATAL_ERROR "--measure found no copy floor:\n${out}")
endif()
