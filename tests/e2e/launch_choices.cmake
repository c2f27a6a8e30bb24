# The launch dialog against the command line: each run gives option words
# or start letters, clicks through the dialog, and the running game's state
# dump shows what holds. The player's ticks in the dialog stand over the
# option words, and the display chosen there stands over "W". Then a start
# with no display at all says so and fails.
#   cmake -DGAME=<abuzelbo> -DOUT=<scratch folder> -P launch_choices.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# Each case: name ~ the game's words ~ the dialog's clicks ~ lines the
# dump must hold (separated by "|").
set(cases
  "ticks~softblit=0 mouseadjust=0 auto=0~advanced softblit mouseadjust autospeed windowed~options mouse_adjust 1 soft_blit 1 color_reset 0 auto_speed 1|display fullscreen 0 window_fullscreen 0"
  "untouched~softblit=1 mouseadjust=0 auto=0~windowed~options mouse_adjust 0 soft_blit 1 color_reset 0 auto_speed 0"
  "full_over_w~W~fullscreen~display fullscreen 1 window_fullscreen 1"
  "full_over_width~width:640 height:400~fullscreen~display fullscreen 1 window_fullscreen 1"
  "windowed_y~-y~advanced colorreset windowed~words async_blit 1 skip_salat 0|options mouse_adjust 1 soft_blit 0 color_reset 1")

foreach(case IN LISTS cases)
  string(REPLACE "~" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 words)
  list(GET fields 2 clicks)
  list(GET fields 3 expected)
  separate_arguments(words)
  separate_arguments(clicks)
  set(script "")
  foreach(click IN LISTS clicks)
    string(APPEND script "dialog click ${click}\n")
  endforeach()
  file(WRITE ${OUT}/${name}.txt "${script}")
  # SDL's dummy driver, named as a user would: a window with nothing to show on.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
      ${GAME} --input ${OUT}/${name}.txt --frames 4 --frame-ms 20 --config ${OUT}/${name}
        --dump 3:${OUT}/${name}.dump ${words}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the run ended with ${rc}\n${out}\n${err}")
  endif()
  file(READ ${OUT}/${name}.dump dump)
  string(REPLACE "|" ";" expected "${expected}")
  foreach(line IN LISTS expected)
    string(FIND "${dump}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the game does not hold \"${line}\":\n${dump}")
    endif()
  endforeach()
endforeach()

# No display and no driver asked for: a clear message and a failure, not a
# dialog no one sees.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
    ${GAME} --frames 4 --config ${OUT}/no_display
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT rc EQUAL 1 OR NOT err MATCHES "DISPLAY" OR NOT err MATCHES "WAYLAND_DISPLAY")
  message(FATAL_ERROR "without a display: exit ${rc}\n${out}\n${err}")
endif()
