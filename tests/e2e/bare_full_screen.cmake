# Full screen on an X display with no window manager (xvfb-run starts
# none): the game's own window must cover the screen, not only believe it
# does. While the game runs, xwininfo reads where the X server has the
# window.
#   cmake -DGAME=<abuzelbo> -DOUT=<scratch folder> -P bare_full_screen.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
find_program(XVFB_RUN xvfb-run REQUIRED)
find_program(XWININFO xwininfo REQUIRED)

file(WRITE ${OUT}/input.txt "dialog click fullscreen\n")
# The game on the real clock for a few seconds; the window is looked at
# every tenth of a second until it covers the screen.
file(WRITE ${OUT}/watch.sh
"\"$1\" --input \"$2\" --frames 300 --config \"$3\" &
game=$!
covered=no
for i in $(seq 150); do
  if \"$4\" -root -children | grep '\"Abu Zelbo\"' | grep -q ' 1280x1024+0+0 '; then covered=yes; break; fi
  sleep 0.1
done
\"$4\" -root -children | grep '\"Abu Zelbo\"'
wait $game
echo \"game exit $?\"
echo \"covered $covered\"
")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
    ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
    sh ${OUT}/watch.sh ${GAME} ${OUT}/input.txt ${OUT}/config ${XWININFO}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT out MATCHES "game exit 0" OR NOT out MATCHES "covered yes")
  message(FATAL_ERROR "full screen without a window manager does not cover the screen (${rc}):\n${out}\n${err}")
endif()
