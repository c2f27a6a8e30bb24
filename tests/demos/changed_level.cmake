# A demo meets a level changed by hand: recorded on THE WAREHOUSE as built,
# played back through replay.cmake on a copy of the data where one shelf
# has been moved. On the built data it passes (and fails against an end
# it does not reach); on the copy it is refused
# (the data checksum sees the change), and played there on purpose
# (--demo-on-other-data) it fails naming the demo and the frame of the
# first checkpoint after the hero met the moved shelf.
#   cmake -DGAME=<abuzelbo> -DLEVELGEN=<levelgen> -DDATA=<data folder>
#         -DLEVELS=<data/levels> -DROUTE=<input script> -DREPLAY=<replay.cmake>
#         -DOUT=<scratch folder> -P changed_level.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/demos ${OUT}/record)

# The demo and its end, as a demo of tests/demos/ has them.
set(demo ${OUT}/demos/moved_shelf.demo)
execute_process(
  COMMAND ${GAME} --headless --frames 450 --input ${ROUTE} --record ${demo} --data ${DATA}
          --config ${OUT}/record "tiblek morva" level=0
  RESULT_VARIABLE rc
  ERROR_VARIABLE err
  TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording the demo ended with ${rc}:\n${err}")
endif()
file(WRITE ${OUT}/demos/moved_shelf.end "end level 0\nend game_mode 2 MODE_PLAY\n")

# The copy of the data with the shop shelf, where the route lands and buys,
# moved by hand in the level's description and drawn again.
file(COPY ${DATA}/ DESTINATION ${OUT}/data)
file(READ ${LEVELS}/warehouse.lvl level)
set(from "\nfloor I    136 214 226")
set(to "\nfloor I    136 214 220")
string(FIND "${level}" "${from}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "warehouse.lvl has no line \"${from}\" to move: pick another floor")
endif()
string(REPLACE "${from}" "${to}" level "${level}")
file(WRITE ${OUT}/warehouse.lvl "${level}")
execute_process(
  COMMAND ${LEVELGEN} --out ${OUT}/data ${OUT}/warehouse.lvl
  RESULT_VARIABLE rc
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "levelgen refused the moved shelf (${rc}):\n${err}")
endif()

function(replay result_var data)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DGAME=${GAME} -DDATA=${data} -DDEMO=${demo} -DOUT=${OUT}/replay ${ARGN}
            -P ${REPLAY}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(${result_var} "${rc}" PARENT_SCOPE)
  set(${result_var}_says "${out}${err}" PARENT_SCOPE)
endfunction()

replay(built ${DATA})
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the demo fails on the data it was recorded on:\n${built_says}")
endif()

# An end it does not reach fails too, showing what the dump holds.
file(WRITE ${OUT}/demos/moved_shelf.end "end level 1\n")
replay(wrong_end ${DATA})
string(FIND "${wrong_end_says}" "want \"level 1\", the dump has \"level 0\"" at)
if(wrong_end EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "an end the demo does not reach passed or went unnamed:\n${wrong_end_says}")
endif()
file(WRITE ${OUT}/demos/moved_shelf.end "end level 0\nend game_mode 2 MODE_PLAY\n")

replay(refused ${OUT}/data)
string(FIND "${refused_says}" "demo moved_shelf was refused" at)
if(refused EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the changed data was not refused:\n${refused_says}")
endif()

replay(moved ${OUT}/data -DOTHER_DATA=1)
if(moved EQUAL 0 OR NOT moved_says MATCHES "demo moved_shelf diverged \\(by frame ([0-9]+)\\)")
  message(FATAL_ERROR "the moved shelf did not stop the demo naming it and the frame:\n${moved_says}")
endif()
set(frame ${CMAKE_MATCH_1})
# The route reaches the shelf after frame 200; the checkpoints before
# that still agree.
if(frame LESS 300)
  message(FATAL_ERROR "the demo parted at frame ${frame}, before the hero came to the shelf:\n${moved_says}")
endif()
message(STATUS "moved shelf: the demo stopped at frame ${frame}")
