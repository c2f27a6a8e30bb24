# The screens over a live level, driven by the pointer and Esc:
#  1. the title screen shows its panel and three buttons, lights the start
#     button under the pointer, and a click on it goes on to the difficulty
#     menu (no game to continue);
#  2. from the debug start Esc pauses the game: the panel, the resume and
#     quit buttons appear, and a click on resume goes back to play.
# Each shot is checked by where the pictures are (screen_pictures).
#   cmake -DGAME=<abuzelbo> -DPICTURES=<screen_pictures> -DDATA=<game data>
#         -DOUT=<scratch folder> -P title_pause.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# Pictures as frame:x:y, each at its anchor: the middle column and the row
# under its bottom edge. Client pixels are twice the play screen's.
set(panel 259:160:100)
set(start 254:90:170)
set(start_lit 261:90:170)
set(quit_title 255:250:170)
set(options 298:160:131)
set(resume 306:160:131)
set(resume_lit 307:160:131)
set(quit_pause 255:160:170)

function(run name frames input)
  file(WRITE ${OUT}/${name}_input.txt "${input}")
  execute_process(
    COMMAND ${GAME} --headless --frames ${frames} --data ${DATA} --config ${OUT}/${name}_config
            --input ${OUT}/${name}_input.txt ${ARGN}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run ended with ${rc}\n${out}\n${err}")
  endif()
endfunction()

function(expect_pictures shot)
  execute_process(COMMAND ${PICTURES} ${DATA} ${OUT}/${shot} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${shot}: ${err}")
  endif()
endfunction()

function(expect_line dump line)
  file(READ ${OUT}/${dump} state)
  string(FIND "${state}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${dump} lacks \"${line}\":\n${state}")
  endif()
endfunction()

# 1. The title screen. The pointer rests away from the buttons, then moves
#    onto the start button and clicks it.
run(title 320
"100 move 20 20
250 move 180 316
300 click left 180 316
"
  --shot 200:${OUT}/title.png --shot 260:${OUT}/title_start_lit.png
  --dump 299:${OUT}/title.txt --dump 310:${OUT}/title_started.txt W)
expect_pictures(title.png ${panel} ${start} ${quit_title} ${options})
expect_pictures(title_start_lit.png ${panel} ${start_lit} ${quit_title} ${options})
expect_line(title.txt "game_mode 0 MODE_TITLE")
expect_line(title_started.txt "game_mode 19 MODE_DIFFICULTY_MENU")

# 2. Play from the debug start, paused with Esc, resumed with the button.
run(pause 330
"100 tap escape
150 move 20 20
250 move 320 242
300 click left 320 242
"
  --shot 200:${OUT}/paused.png --shot 260:${OUT}/paused_resume_lit.png
  --dump 99:${OUT}/playing.txt --dump 120:${OUT}/paused.txt --dump 320:${OUT}/resumed.txt
  W "tiblek morva" level=1)
expect_line(playing.txt "game_mode 2 MODE_PLAY")
expect_line(paused.txt "game_mode 16 MODE_PAUSED")
expect_line(paused.txt "paused 1")
expect_pictures(paused.png ${panel} ${resume} ${quit_pause})
expect_pictures(paused_resume_lit.png ${panel} ${resume_lit} ${quit_pause})
expect_line(resumed.txt "game_mode 2 MODE_PLAY")
