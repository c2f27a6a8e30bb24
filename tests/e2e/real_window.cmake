# The game in a real window on a virtual X display (xvfb-run), 1920 x 1080:
# the launch dialog and its splash are drawn and kept as pictures, a click
# on "Windowed" starts the game windowed; Alt+Enter goes full screen with
# the picture as high as the screen, and back; Print Screen writes the
# presented picture into the pictures folder.
#   cmake -DGAME=<abuzelbo> -DOUT=<scratch folder> -P real_window.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
find_program(XVFB_RUN xvfb-run REQUIRED)

file(WRITE ${OUT}/input.txt
"dialog splash ${OUT}/splash.png
dialog click advanced
dialog shot ${OUT}/dialog.png
dialog click windowed
20 down lalt
21 tap return
22 up lalt
60 down lalt
61 tap return
62 up lalt
90 tap printscreen
")

find_program(XPROP xprop REQUIRED)
find_program(XWININFO xwininfo REQUIRED)
# While the game runs, the icons of its top-level windows are read from the
# display: every few moments each window's _NET_WM_ICON goes into icons.txt.
file(WRITE ${OUT}/run.sh
"\"$@\" &
game=$!
while kill -0 $game 2>/dev/null; do
  for id in $(${XWININFO} -root -children | sed -n 's/^ *\\(0x[0-9a-f]*\\) .*/\\1/p'); do
    ${XPROP} -id $id _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\\n' ' '
    echo
  done > ${OUT}/icons_now.txt
  grep -q 'Icon' ${OUT}/icons_now.txt && cp ${OUT}/icons_now.txt ${OUT}/icons.txt
  sleep 0.1
done
wait $game
")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_PICTURES_DIR=${OUT}/pictures SDL_AUDIODRIVER=dummy
    ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
    sh ${OUT}/run.sh
    ${GAME} --input ${OUT}/input.txt --frames 100 --frame-ms 20 --config ${OUT}/config
      --dump 10:${OUT}/windowed.txt --dump 50:${OUT}/full.txt --dump 85:${OUT}/back.txt
      --shot 89:${OUT}/frame89.png
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run ended with ${rc}\n${out}\n${err}")
endif()

function(expect_line file line)
  file(READ ${OUT}/${file} dump)
  string(FIND "${dump}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} lacks \"${line}\":\n${dump}")
  endif()
endfunction()

foreach(picture splash.png dialog.png frame89.png)
  if(NOT EXISTS ${OUT}/${picture})
    message(FATAL_ERROR "${picture} was not written")
  endif()
endforeach()
# The unfolded dialog is 440 x 470 pixels: its PNG header says so.
file(READ ${OUT}/dialog.png header LIMIT 24 HEX)
string(SUBSTRING "${header}" 32 16 size)
if(NOT size STREQUAL "000001b8000001d6")
  message(FATAL_ERROR "the unfolded dialog's picture has the size ${size}")
endif()

# The game's window carries the large and the small icon the build drew.
if(NOT EXISTS ${OUT}/icons.txt)
  message(FATAL_ERROR "no window of the game had an icon (_NET_WM_ICON)")
endif()
file(READ ${OUT}/icons.txt icons)
if(NOT icons MATCHES "Icon \\(32 x 32\\) Icon \\(16 x 16\\)")
  message(FATAL_ERROR "the window's icons are not 32 x 32 and 16 x 16: ${icons}")
endif()

# "Windowed" was clicked: a window at twice the play area.
expect_line(windowed.txt "display fullscreen 0 window_fullscreen 0 client 640 400 window_menu 0")
# Full screen over the desktop, and the game knows it: the picture is as
# high as the screen and keeps its shape, centred between black bars.
expect_line(full.txt "display fullscreen 1 window_fullscreen 1 client 1920 1080 window_menu 0")
expect_line(full.txt "picture_in_client 96 0 1728 1080")
expect_line(back.txt "display fullscreen 0 window_fullscreen 0 client 640 400 window_menu 0")

# Print Screen wrote what was presented last (frame 89's picture). The
# picture is kept for it in any window, whatever the run's options.
file(GLOB shots ${OUT}/pictures/abuzelbo/abuzelbo-*.png)
list(LENGTH shots count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one screenshot, found: ${shots}")
endif()
file(SHA256 ${shots} shot_hash)
file(SHA256 ${OUT}/frame89.png frame_hash)
if(NOT shot_hash STREQUAL frame_hash)
  message(FATAL_ERROR "the screenshot differs from the presented picture")
endif()
