# Bad files, folders and words against the real game: each case gives one
# clear message and the exit code it should, never a crash or a hang.
#   cmake -DGAME=<abuzelbo> -DDATA=<good data folder> -DCORPUS=<fuzz/corpus>
#         -DOUT=<scratch folder> -P bad_input.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(failures "")

# A fresh copy of the good data with `file` replaced by `source` (or
# removed when `source` is "-"), in ${OUT}/<name>/data.
function(damaged_data name file source)
  set(dir ${OUT}/${name}/data)
  file(MAKE_DIRECTORY ${dir})
  file(GLOB good ${DATA}/*)
  file(COPY ${good} DESTINATION ${dir})
  if(NOT file STREQUAL "")
    file(REMOVE ${dir}/${file})
    if(NOT source STREQUAL "-")
      file(COPY_FILE ${source} ${dir}/${file})
    endif()
  endif()
endfunction()

# Runs the game; the exit code must be `code` and stderr must hold `text`
# exactly once (an empty `text`: stderr may say anything).
function(expect name code text)
  execute_process(
    COMMAND ${GAME} --headless --frames 20 ${ARGN}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
  set(first 0)
  set(last 0)
  if(NOT text STREQUAL "")
    string(FIND "${err}" "${text}" first)
    string(FIND "${err}" "${text}" last REVERSE)
  endif()
  if(NOT rc STREQUAL "${code}" OR first EQUAL -1 OR NOT first EQUAL last)
    set(failures "${failures}\n${name}: exit ${rc} (want ${code}), want \"${text}\" once on stderr:\n${err}" PARENT_SCOPE)
  endif()
endfunction()

set(level1 W "tiblek morva" level=1)

expect(missing_data_folder 1 "Cannot load zelbo01m.lbm\nerror = Cannot open file"
       --data ${OUT}/no_such_folder --config ${OUT}/cfg)
expect(missing_data_folder_named 1 "cannot open the data folder ${OUT}/no_such_folder: No such file or directory"
       --data ${OUT}/no_such_folder --config ${OUT}/cfg)

damaged_data(sheet_missing zelbo01m.lbm -)
expect(sheet_missing 1 "Cannot load zelbo01m.lbm\nerror = Cannot open file"
       --data ${OUT}/sheet_missing/data --config ${OUT}/cfg)

damaged_data(sheet_no_planes zelbo01m.lbm ${CORPUS}/iff/no_planes_huge)
expect(sheet_no_planes 1 "Cannot load zelbo01m.lbm\nerror = Bitmap file has no bit planes"
       --data ${OUT}/sheet_no_planes/data --config ${OUT}/cfg)

file(WRITE ${OUT}/short.off "; three frames\n0,0,3,3\n4,0,7,3\n8,0,11,3\n")
damaged_data(offsets_short zelbo01m.off ${OUT}/short.off)
expect(offsets_short 1 "zelbo01m.off holds 3 frames; the game needs"
       --data ${OUT}/offsets_short/data --config ${OUT}/cfg)

file(WRITE ${OUT}/empty.off "")
damaged_data(offsets_empty zelbo01m.off ${OUT}/empty.off)
expect(offsets_empty 1 "zelbo01m.off holds no frames"
       --data ${OUT}/offsets_empty/data --config ${OUT}/cfg)

file(WRITE ${OUT}/wrap.off "yoffset=65546\n0,0,3,3\n")
damaged_data(offsets_yoffset zelbo01m.off ${OUT}/wrap.off)
expect(offsets_yoffset 1 "zelbo01m.off line 1: yoffset= wants a number from -32768 to 32767"
       --data ${OUT}/offsets_yoffset/data --config ${OUT}/cfg)

damaged_data(backdrop_missing zel01d.lbm -)
expect(backdrop_missing 1 "Cannot load zel01d.lbm\nerror = Cannot open file"
       --data ${OUT}/backdrop_missing/data --config ${OUT}/cfg ${level1})

damaged_data(backdrop_truncated zel01d.lbm ${CORPUS}/iff/truncated_tall)
expect(backdrop_truncated 1 "Cannot load zel01d.lbm\nerror = IFF file is truncated"
       --data ${OUT}/backdrop_truncated/data --config ${OUT}/cfg ${level1})

damaged_data(backdrop_small zel01d.lbm ${CORPUS}/iff/pbm_packed)
expect(backdrop_small 1 "zel01d.lbm is 13 x 6 pixels; a level picture is at least 320 x 200"
       --data ${OUT}/backdrop_small/data --config ${OUT}/cfg ${level1})

damaged_data(collision_missing col01c.lbm -)
expect(collision_missing 1 "Cannot read collision file col01c.lbm\nerror = Cannot open file"
       --data ${OUT}/collision_missing/data --config ${OUT}/cfg ${level1})

# Data files that are not files, or longer than any picture: a message
# naming the file, never a hang on a FIFO or an allocation the size of a
# folder's reported length.
damaged_data(sheet_is_a_folder zelbo01m.lbm -)
file(MAKE_DIRECTORY ${OUT}/sheet_is_a_folder/data/zelbo01m.lbm)
expect(sheet_is_a_folder 1 "Cannot load zelbo01m.lbm\nerror = Not a file (a folder or a device)"
       --data ${OUT}/sheet_is_a_folder/data --config ${OUT}/cfg)

damaged_data(offsets_is_a_folder zelbo01m.off -)
file(MAKE_DIRECTORY ${OUT}/offsets_is_a_folder/data/zelbo01m.off)
expect(offsets_is_a_folder 1 "Cannot read zelbo01m.off: it is a folder"
       --data ${OUT}/offsets_is_a_folder/data --config ${OUT}/cfg)

damaged_data(backdrop_is_a_fifo zel01d.lbm -)
execute_process(COMMAND mkfifo ${OUT}/backdrop_is_a_fifo/data/zel01d.lbm)
expect(backdrop_is_a_fifo 1 "Cannot load zel01d.lbm\nerror = Not a file (a folder or a device)"
       --data ${OUT}/backdrop_is_a_fifo/data --config ${OUT}/cfg ${level1})

damaged_data(collision_too_long col01c.lbm -)
execute_process(COMMAND truncate -s 20M ${OUT}/collision_too_long/data/col01c.lbm)
expect(collision_too_long 1 "Cannot read collision file col01c.lbm\nerror = File is longer than any picture the game can use"
       --data ${OUT}/collision_too_long/data --config ${OUT}/cfg ${level1})

expect(level_past_last 1 "level=9: there is no such level (the levels are 1 to 4)"
       --data ${DATA} --config ${OUT}/cfg W "tiblek morva" level=9)
expect(level_most_negative 1 "there is no such level"
       --data ${DATA} --config ${OUT}/cfg W "tiblek morva" level=-9223372036854775808)

expect(input_is_a_folder 2 "cannot read ${OUT}: it is a folder"
       --data ${DATA} --config ${OUT}/cfg --input ${OUT})

# Scripts and demos are read whole, so a device or a huge file is refused
# rather than read without end.
execute_process(COMMAND truncate -s 65M ${OUT}/huge_script.txt)
foreach(run "input_is_a_device;--input;/dev/zero;it is not a regular file"
            "playdemo_is_a_device;--playdemo;/dev/zero;it is not a regular file"
            "input_too_long;--input;${OUT}/huge_script.txt;it is longer than 64 MB"
            "playdemo_too_long;--playdemo;${OUT}/huge_script.txt;it is longer than 64 MB")
  list(GET run 0 name)
  list(GET run 1 option)
  list(GET run 2 path)
  list(GET run 3 why)
  expect(${name} 2 "cannot read ${path}: ${why}" --data ${DATA} --config ${OUT}/cfg ${option} ${path})
endforeach()
file(REMOVE ${OUT}/huge_script.txt)

# A closed terminal (HUP), kill (TERM) and Ctrl+C (INT) end the game as
# closing its window does: the settings are saved on the way out. The
# signal comes once the game is past its third frame. (A shell starts its
# background jobs with SIGINT ignored; env gives the game the default back,
# as a terminal's Ctrl+C finds it.)
foreach(signal HUP TERM INT)
  set(cfg ${OUT}/signal_${signal})
  execute_process(
    COMMAND sh -c "env --default-signal=INT \"$0\" --headless --frames 1000000 --data \"$1\" --config \"$2\" --dump 3:\"$2.txt\" &
                   game=$!
                   tries=0
                   while [ ! -s \"$2.txt\" ] && [ $tries -lt 1200 ]; do sleep 0.05; tries=$((tries + 1)); done
                   kill -${signal} $game
                   wait $game"
            ${GAME} ${DATA} ${cfg}
    RESULT_VARIABLE rc
    ERROR_VARIABLE err
    TIMEOUT 120)
  if(NOT rc STREQUAL "0" OR NOT EXISTS ${cfg}/kvwinconf.dat)
    set(failures "${failures}\nSIG${signal}: exit ${rc}, settings saved: ${cfg}/kvwinconf.dat exists? (want exit 0 and a saved file):\n${err}")
  endif()
endforeach()

# A game word a demo's line cannot keep is refused before anything is
# recorded.
expect(record_word_with_tab 2 "holds a control character, which a demo cannot keep"
       --data ${DATA} --config ${OUT}/cfg --frames 1 --record ${OUT}/tab.demo W "tiblek\tmorva")

# The settings: a config folder that cannot be made still lets the game
# run, and says once that nothing was saved; a missing one is made.
file(WRITE ${OUT}/a_file "")
expect(config_not_a_folder 0 "the settings are not saved"
       --data ${DATA} --config ${OUT}/a_file/abuzelbo)
expect(config_missing 0 ""
       --data ${DATA} --config ${OUT}/new/config)
if(NOT EXISTS ${OUT}/new/config/kvwinconf.dat)
  set(failures "${failures}\nconfig_missing: no settings file was written into the new folder")
endif()
# A folder without write permission (root may write anywhere, so only then).
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid STREQUAL "0")
  file(MAKE_DIRECTORY ${OUT}/read_only)
  file(CHMOD ${OUT}/read_only DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE)
  expect(config_read_only 0 "the settings are not saved" --data ${DATA} --config ${OUT}/read_only)
  file(CHMOD ${OUT}/read_only DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "bad input cases failed:${failures}")
endif()
