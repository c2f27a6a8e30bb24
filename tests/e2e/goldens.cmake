# The game's pictures compared exactly with the kept copies in
# tests/goldens/: the title, a menu, each level's opening picture, the pause
# menu, the quiz, the game-over screen and the final scene, each from a
# headless run on the virtual clock (the quiz, game over and the final scene
# through play_run, which starts the game with lives of a test's own). Then
# a copy of one golden with one pixel changed must be caught, naming it and
# the pixel.
#   cmake -DGAME=<abuzelbo> -DPLAY_RUN=<play_run> -DCOMPARE=<golden_compare>
#         -DDATA=<game data> -DROUTES=<tests/e2e/play_routes>
#         -DGOLDENS=<tests/goldens> -DSCREEN_TEXT=<screen_text>
#         -DOUT=<scratch folder> [-DUPDATE=1]
#         -P goldens.cmake
# With -DUPDATE=1 the pictures made replace the goldens instead
# (scripts/goldens.sh).

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# Runs one headless game; ARGN: its arguments, without the common ones.
function(run name program frames)
  execute_process(
    COMMAND ${program} --headless --frames ${frames} --data ${DATA} --config ${OUT}/${name}_config ${ARGN}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 600)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run ended with ${rc}\n${out}\n${err}")
  endif()
endfunction()

# Client pixels are twice the play screen's: the title's start button is at
# client (180, 316); menu item k's middle at (284, 220 + 40k). Every picture
# is taken once its fade has run its 200 frames.
file(WRITE ${OUT}/title.txt "280 click left 180 316\n")
run(title ${GAME} 340 --input ${OUT}/title.txt
  --shot 260:${OUT}/title.png --shot 340:${OUT}/menu_difficulty.png)

# Each level from the debug start, faded in, its banner flying past the hero.
foreach(level "1;warehouse" "2;souk" "3;vaults")
  list(GET level 0 number)
  list(GET level 1 name)
  run(level_${name} ${GAME} 280 --shot 280:${OUT}/level_${name}.png W "tiblek morva" level=${number})
endforeach()

# Esc in THE WAREHOUSE: the pause menu over the dimmed level.
file(WRITE ${OUT}/pause.txt "300 tap escape\n")
run(pause ${GAME} 520 --input ${OUT}/pause.txt --shot 520:${OUT}/pause.png W "tiblek morva" level=1)

# THE VAULTS: the hero jumps into the lava. With one life the quiz asks
# (from about frame 490); with two and every answer wrong, One Hit Death
# Mode ends in the game-over screen (from about frame 1370).
run(quiz ${PLAY_RUN} 720 --lives 1 --input ${ROUTES}/vaults_lava.txt --shot 720:${OUT}/quiz.png
  W "tiblek morva" level=3)
run(game_over ${PLAY_RUN} 1600 --lives 2 --answer wrong --input ${ROUTES}/vaults_lava.txt
  --shot 950:${OUT}/quiz_result.png --shot 1600:${OUT}/game_over.png W "tiblek morva" level=3)

# The final scene: the congregation on its way into the mosque.
run(final ${PLAY_RUN} 1500 --input ${ROUTES}/final_scene.txt --shot 1500:${OUT}/final_scene.png
  W "tiblek morva" level=4)

set(pictures title menu_difficulty level_warehouse level_souk level_vaults pause quiz game_over final_scene)

if(UPDATE)
  foreach(picture ${pictures})
    file(COPY ${OUT}/${picture}.png DESTINATION ${GOLDENS})
  endforeach()
  message(STATUS "goldens written to ${GOLDENS}")
  return()
endif()

set(failed "")
foreach(picture ${pictures})
  execute_process(COMMAND ${COMPARE} compare ${GOLDENS}/${picture}.png ${OUT}/${picture}.png
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}${err}")
  if(NOT rc EQUAL 0)
    string(APPEND failed "${out}${err}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "pictures differ from their goldens (pictures made: ${OUT}; "
    "after an intended change: scripts/goldens.sh):\n${failed}")
endif()

# From the pictures: the menu's text stands clear of the centre panel
# (columns 35..284, rows 44..99) and of the hearts and heads of the status
# row (columns 0..159, rows 183..199); the quiz's question and answers stay
# above the whole status row (rows 183..199), and the phrase after an
# answer clear of the centre panel shown with it and of the status row.
# The message strip's orange is left out: the strip lies on the status
# row's rows by the rules (180..199), in the colour of the hovered answer.
foreach(check "menu_difficulty.png;35;44;285;100;0;183;160;200"
              "quiz.png;--ink;220,200,220;--ink;52,116,244;--ink;220,220,220;0;183;320;200"
              "quiz_result.png;--ink;220,200,220;35;44;285;100;0;183;320;200")
  list(POP_FRONT check picture)
  execute_process(COMMAND ${SCREEN_TEXT} clear ${OUT}/${picture} ${check}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "text over the centre panel or the status row: ${out}${err}")
  endif()
endforeach()

# How the text stands out against what is behind it. What limits each
# figure is the dimmed backdrop itself (a third of the level's colours),
# not the sprites of the play field: the quiz's question reaches 10.4:1 and
# its hover colour 5.75:1; its answer blue 3.85:1 against THE VAULTS'
# dimmed stone (4.95:1 even on black), and the menu's red 3.3:1 against
# the dimmed warehouse walls (4.42:1 on black). The menu's blue
# (40, 70, 202) cannot reach 3:1 on the dimmed field at all: against pure
# black it is 2.82:1, and only a grey of about 165 or lighter behind it
# would give 3:1.
foreach(check "quiz.png;220,200,220;4.5;52,116,244;3.5;244,116,52;4.5"
              "menu_difficulty.png;202,70,40;3.0;40,70,202;2.0")
  list(POP_FRONT check picture)
  execute_process(COMMAND ${SCREEN_TEXT} contrast ${OUT}/${picture} ${check}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the text of ${picture} does not stand out enough:\n${out}${err}")
  endif()
endforeach()

# A difference of one pixel is caught, by name and place.
file(MAKE_DIRECTORY ${OUT}/touched)
execute_process(COMMAND ${COMPARE} touch ${GOLDENS}/title.png ${OUT}/touched/title.png 37 150 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not change a pixel of the title's golden (${rc})")
endif()
execute_process(COMMAND ${COMPARE} compare ${OUT}/touched/title.png ${OUT}/title.png
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1 OR NOT out MATCHES "^title.png: first differing pixel at \\(37, 150\\): expected \\([0-9]+, [0-9]+, [0-9]+\\), found")
  message(FATAL_ERROR "a picture changed in one pixel went unnoticed (${rc}): ${out}")
endif()
