# The front end driven by a player's clicks and keys, headless, with a dump
# and a picture of every screen:
#   title -> options -> players -> new player (a name typed) -> players ->
#   options (F5 there) -> title -> start -> difficulty -> play in THE
#   WAREHOUSE (F6 there) -> Esc: pause -> resume;
# a second run finds the player, the digit style and the drum volume in the
# settings file, and lets the delete prompt run out; a third plays the
# menus with a gamepad alone; a fourth shows full tables and the player
# list.
#   cmake -DGAME=<abuzelbo> -DPLAY_RUN=<play_run> -DDATA=<game data>
#         -DSCREEN_TEXT=<screen_text> -DOUT=<scratch folder> -P menus_run.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(config ${OUT}/config)

# Client pixels are twice the play screen's. The title's options button and
# the pause menu's resume button are at client (320, 242), the start button
# at (180, 316). Menu item k is the 20-pixel
# row from y = 100 + 20k; its middle is client (284, 220 + 40k). A menu
# takes no second click within 1000 ms (50 frames), so clicks are 60
# frames apart.
file(WRITE ${OUT}/first.txt
"# title: the options button
30 click left 320 242
# options menu: Players
90 click left 284 300
# players menu: New Player
150 click left 284 260
# name entry
170 type Ali 7
175 tap backspace
180 type 9
200 tap return
# players menu: Back to Options Menu
260 click left 284 340
# options menu: F5 switches the digit style; Start Menu
280 tap f5
320 click left 284 340
# title: the start button; no saved game: the difficulty menu
380 click left 180 316
# difficulty level two
440 click left 284 260
# play: F6 twice, then Esc pauses
500 tap f6
510 tap f6
540 tap escape
# pause: resume
600 click left 320 242
")

# The game, or another program that runs it, from `program` when it is set.
function(run name script frames)
  set(args)
  foreach(f ${ARGN})
    list(APPEND args --dump ${f}:${OUT}/${name}_${f}.txt --shot ${f}:${OUT}/${name}_${f}.png)
  endforeach()
  if(NOT program)
    set(program ${GAME})
  endif()
  execute_process(
    COMMAND ${program} --headless --frames ${frames} --config ${config} --input ${script} ${args}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name} ended with ${rc}\n${out}\n${err}")
  endif()
endfunction()

function(expect name frame)
  file(READ ${OUT}/${name}_${frame}.txt dump)
  foreach(line ${ARGN})
    string(FIND "${dump}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name} frame ${frame}: the dump lacks \"${line}\":\n${dump}")
    endif()
  endforeach()
endfunction()

run(first ${OUT}/first.txt 640 25 85 145 195 255 300 375 435 495 560 640)
expect(first 25 "game_mode 0 MODE_TITLE")
expect(first 85 "game_mode 5 MODE_OPTIONS_MENU")
expect(first 145 "game_mode 6 MODE_PLAYERS_MENU")
expect(first 195 "game_mode 1 MODE_NEW_PLAYER" "menu typed_name \"Ali 9\" prompt \"\" gamepads 0")
expect(first 255 "game_mode 6 MODE_PLAYERS_MENU" "current_player 0")
expect(first 300 "game_mode 5 MODE_OPTIONS_MENU")
expect(first 375 "game_mode 0 MODE_TITLE")
expect(first 435 "game_mode 19 MODE_DIFFICULTY_MENU")
expect(first 495 "game_mode 2 MODE_PLAY" "level 0")
expect(first 560 "game_mode 16 MODE_PAUSED")
expect(first 640 "game_mode 2 MODE_PLAY"
  "options mouse_adjust 1 soft_blit 0 color_reset 0 auto_speed 1 digit_style 1 drum_volume 90")
file(READ ${OUT}/first_640.txt dump)
if(NOT dump MATCHES "player 0 \"Ali 9\" created [0-9]+ difficulty 1 ")
  message(FATAL_ERROR "the new player is not there with difficulty two:\n${dump}")
endif()

# No menu draws its words over the centre panel (columns 35..284, rows
# 44..99) or over the hearts and heads of the status row (columns 0..159,
# rows 183..199). Pictures before frame 200 are taken during the title's
# fade, with every colour changed: the other screens are checked in the
# fourth run.
foreach(frame 255 300 435)
  execute_process(COMMAND ${SCREEN_TEXT} clear ${OUT}/first_${frame}.png 35 44 285 100 0 183 160 200
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "frame ${frame}: text over the centre panel or the status row: ${out}${err}")
  endif()
endforeach()

# The second run reads it all back from the settings file; the delete
# prompt for the new player runs out after its 10 seconds without deleting.
file(WRITE ${OUT}/second.txt
"30 click left 320 242
90 click left 284 300
# players menu: Delete Player, then the first row
150 click left 284 300
210 click left 284 220
")
run(second ${OUT}/second.txt 780 20 200 260 700 780)
expect(second 20 "options mouse_adjust 1 soft_blit 0 color_reset 0 auto_speed 1 digit_style 1 drum_volume 90")
expect(second 200 "game_mode 9 MODE_DELETE_PLAYER")
expect(second 260 "game_mode 15 MODE_PROMPT" "menu typed_name \"\" prompt \"Type 'Y' to confirm\" gamepads 0")
expect(second 700 "game_mode 15 MODE_PROMPT")
expect(second 780 "game_mode 6 MODE_PLAYERS_MENU")
file(READ ${OUT}/second_780.txt dump)
if(NOT dump MATCHES "player 0 \"Ali 9\"")
  message(FATAL_ERROR "the prompt that ran out deleted the player:\n${dump}")
endif()

# A gamepad alone: its stick moves the pointer over the title's options
# button and A clicks it; then down onto "Players" in the options menu and
# A again. The stick crosses the 640-pixel client area in 1200 ms.
file(WRITE ${OUT}/pad.txt
"5 pad attach
20 pad stick 32767 24000
50 pad stick 0 0
60 pad press a
61 pad release a
120 pad stick 0 32767
126 pad stick 0 0
140 pad press a
141 pad release a
")
run(pad ${OUT}/pad.txt 200 58 100 130 200)

# The pointer in the dump lies inside the client rectangle x0..x1, y0..y1.
function(expect_pointer name frame x0 x1 y0 y1)
  file(READ ${OUT}/${name}_${frame}.txt dump)
  if(NOT dump MATCHES "\npointer ([0-9]+) ([0-9]+)\n")
    message(FATAL_ERROR "${name} frame ${frame}: no pointer in the dump")
  endif()
  if(CMAKE_MATCH_1 LESS x0 OR CMAKE_MATCH_1 GREATER x1 OR CMAKE_MATCH_2 LESS y0 OR CMAKE_MATCH_2 GREATER y1)
    message(FATAL_ERROR "${name} frame ${frame}: the pointer is at (${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}), "
      "not in (${x0}..${x1}, ${y0}..${y1})")
  endif()
endfunction()

expect(pad 58 "game_mode 0 MODE_TITLE" "menu typed_name \"\" prompt \"\" gamepads 1")
# On the options button (client 320, 242), moved there from (0, 0).
expect_pointer(pad 58 290 350 226 258)
expect(pad 100 "game_mode 5 MODE_OPTIONS_MENU")
# On the "Players" row, client y 280..319.
expect_pointer(pad 130 64 503 281 318)
expect(pad 200 "game_mode 6 MODE_PLAYERS_MENU")

# Every menu screen once the title's fade is over (frame 200), with full
# tables from the start (play_run writes them into the settings file):
# options -> Hiscores -> Esc -> Personal Best -> Esc -> Players -> New
# Player -> Esc -> Select Player -> Esc -> Delete Player.
# The tables' scroll buttons stand right of x 298 (the sprite sheet's test
# holds their art to that), so the dates and names of ordinary length end
# before them. No text crosses the centre panel; the menus' and the name
# entry's text keeps off the status row. The fifth row of the lists and
# tables (rows 180..199) does cross the status row: that row's place and
# the status row's are both the rules', so those screens are checked only
# above it.
set(config ${OUT}/screens_config)
file(WRITE ${OUT}/screens.txt
"220 click left 320 242
280 click left 284 220
350 tap escape
410 click left 284 260
480 tap escape
540 click left 284 300
600 click left 284 260
610 type Zoë
670 tap escape
730 click left 284 220
790 tap escape
850 click left 284 300
")
set(program "${PLAY_RUN};--full-tables;--data;${DATA}")
run(screens ${OUT}/screens.txt 910 270 340 470 590 660 780 900)
unset(program)
expect(screens 270 "game_mode 5 MODE_OPTIONS_MENU")
expect(screens 340 "game_mode 10 MODE_HISCORES")
expect(screens 470 "game_mode 11 MODE_PERSONAL_BEST")
expect(screens 590 "game_mode 6 MODE_PLAYERS_MENU")
expect(screens 660 "game_mode 1 MODE_NEW_PLAYER")
expect(screens 780 "game_mode 8 MODE_SELECT_PLAYER")
expect(screens 900 "game_mode 9 MODE_DELETE_PLAYER")
foreach(check "270;0;183;320;200" "590;0;183;320;200" "660;0;183;320;200"
              "340;296;95;320;119;296;176;320;200" "470;296;95;320;119;296;176;320;200" "780" "900")
  list(POP_FRONT check frame)
  execute_process(COMMAND ${SCREEN_TEXT} clear ${OUT}/screens_${frame}.png 35 44 285 100 ${check}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "frame ${frame}: text over the centre panel, the status row or under a scroll button: "
      "${out}${err}")
  endif()
endforeach()

# How the tables' text stands out over the dimmed warehouse: places, names,
# dates and scores at least 4.5:1. The title's blue (40, 70, 202) and the
# newest best's red (176, 16, 22) are the rules' colours, which reach only
# 2.82:1 and 2.93:1 even against black: held where they are.
foreach(check "screens_340.png;40,201,70;4.5;200,200,200;4.5;40,70,202;1.9"
              "screens_470.png;40,201,70;4.5;200,200,200;4.5;220,220,220;4.5;176,16,22;2.3")
  list(POP_FRONT check picture)
  execute_process(COMMAND ${SCREEN_TEXT} contrast ${OUT}/${picture} ${check}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the text of ${picture} does not stand out enough:\n${out}${err}")
  endif()
endforeach()
