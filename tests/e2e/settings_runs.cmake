# Three short headless runs sharing one config folder:
#   cmake -DGAME=<abuzelbo> -DOUT=<scratch folder> -P settings_runs.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(config ${OUT}/config/abuzelbo)
set(file ${config}/kvwinconf.dat)

function(run name frames)
  execute_process(
    COMMAND ${GAME} --headless --frames ${frames} --config ${config} --dump ${frames}:${OUT}/${name}.txt ${ARGN}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name} ended with ${rc}\n${out}\n${err}")
  endif()
  file(READ ${OUT}/${name}.txt dump)
  set(dump "${dump}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_lines what)
  foreach(line ${ARGN})
    string(FIND "${dump}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}: the dump lacks \"${line}\":\n${dump}")
    endif()
  endforeach()
endfunction()

function(expect_saved what)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${what}: no settings file was saved")
  endif()
  file(SIZE ${file} size)
  if(NOT size EQUAL 12060)
    message(FATAL_ERROR "${what}: the settings file has ${size} bytes")
  endif()
endfunction()

# 1. No folder yet: the defaults, with the words on top. The run ends when
#    its frames run out, and that saves the file as closing the window does.
run(first 20 softblit=1 W)
expect_lines("first run"
  "options mouse_adjust 1 soft_blit 1 color_reset 0 auto_speed 1 digit_style 0 drum_volume 70"
  "current_player 0"
  # Made at the virtual calendar's start plus the clock's first second.
  "player 0 \"Player 1\" created 1767225601 difficulty 0 saved lives 0 level 0 score 0"
  "player 9 \"Player 10\" created 1767225601 difficulty 0 saved lives 0 level 0 score 0")
expect_saved("first run")
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the first run printed:\n${err}")
endif()

# 2. The file is read: the option the word set stays without the word, and
#    the file comes back unchanged when nothing moved.
file(READ ${file} first_bytes HEX)
run(second 10 auto=0 namaz=0)
expect_lines("second run"
  "options mouse_adjust 1 soft_blit 1 color_reset 0 auto_speed 0 digit_style 0 drum_volume 70"
  "words async_blit 0 skip_salat 1")
file(READ ${file} second_bytes HEX)
# auto=0 is an option of this run; it is kept like the others (offset 12044).
string(SUBSTRING "${second_bytes}" 24088 8 auto_field)
if(NOT auto_field STREQUAL "00000000")
  message(FATAL_ERROR "auto_speed was not saved as 0: ${auto_field}")
endif()
string(SUBSTRING "${first_bytes}" 0 24088 first_head)
string(SUBSTRING "${second_bytes}" 0 24088 second_head)
if(NOT first_head STREQUAL second_head)
  message(FATAL_ERROR "the second run changed the settings file before the options")
endif()

# 3. A file that is not ours is kept aside and replaced by the defaults.
file(WRITE ${file} "not a settings file")
run(third 10)
if(NOT err MATCHES "kvwinconf.dat.bad")
  message(FATAL_ERROR "a foreign file was not reported:\n${err}")
endif()
file(READ ${file}.bad kept)
if(NOT kept STREQUAL "not a settings file")
  message(FATAL_ERROR "the foreign file was not kept as it was: ${kept}")
endif()
expect_lines("third run" "options mouse_adjust 1 soft_blit 0 color_reset 0 auto_speed 1 digit_style 0 drum_volume 70")
expect_saved("third run")
