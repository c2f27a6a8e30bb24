# The installed game: `cmake --install` into a scratch prefix, the tree it
# leaves, the validators on its desktop entry and AppStream file, and the
# game started by its menu entry's command with no --data, so it must find
# the data beside its own folder.
#   cmake -DBUILD=<build dir> -DDATA=<build data folder> -DAPP_ID=<id>
#         -DVERSION=<x.y.z> -DINSTALLED_DATA=<configured data folder>
#         -DOUT=<scratch folder> -P install_tree.cmake

file(REMOVE_RECURSE ${OUT})
set(prefix ${OUT}/prefix)
set(failures "")

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${err}")
endif()

set(desktop ${prefix}/share/applications/${APP_ID}.desktop)
set(metainfo ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
set(expected bin/abuzelbo share/man/man6/abuzelbo.6.gz share/doc/abuzelbo/copyright
    share/icons/hicolor/scalable/apps/abuzelbo.svg)
foreach(path ${expected} ${desktop} ${metainfo})
  if(NOT IS_ABSOLUTE ${path})
    set(path ${prefix}/${path})
  endif()
  if(NOT EXISTS ${path})
    string(APPEND failures "\nmissing: ${path}")
  endif()
endforeach()

# Nothing else at the top of share/: the game's own folder and the places
# desktops look in.
file(GLOB shared RELATIVE ${prefix}/share ${prefix}/share/*)
list(SORT shared)
if(NOT shared STREQUAL "abuzelbo;applications;doc;icons;man;metainfo")
  string(APPEND failures "\nshare/ holds: ${shared}")
endif()

# The data files are the build's, byte for byte (a recorded demo checks
# them), and nothing more.
file(GLOB built RELATIVE ${DATA} ${DATA}/*)
file(GLOB installed RELATIVE ${prefix}/share/abuzelbo ${prefix}/share/abuzelbo/*)
list(SORT built)
list(SORT installed)
if(NOT built STREQUAL installed OR built STREQUAL "")
  string(APPEND failures "\nshare/abuzelbo holds \"${installed}\", the build's data \"${built}\"")
endif()
foreach(name ${built})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DATA}/${name} ${prefix}/share/abuzelbo/${name}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    string(APPEND failures "\nshare/abuzelbo/${name} differs from the build's")
  endif()
endforeach()

# Each icon is a PNG of its size (width and height from its header).
foreach(size 16 32 48 64 128 256)
  set(png ${prefix}/share/icons/hicolor/${size}x${size}/apps/abuzelbo.png)
  if(NOT EXISTS ${png})
    string(APPEND failures "\nmissing: ${png}")
    continue()
  endif()
  file(READ ${png} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 8 width)
  string(SUBSTRING "${head}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    string(APPEND failures "\n${png}: ${width} x ${height}, want ${size} x ${size}")
  endif()
endforeach()

# The validators: any warning is a failure too.
find_program(DESKTOP_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_VALIDATE OR NOT APPSTREAMCLI)
  message(FATAL_ERROR "desktop-file-validate or appstreamcli is missing (scripts/setup.sh installs them)")
endif()
execute_process(COMMAND ${DESKTOP_VALIDATE} ${desktop} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  string(APPEND failures "\ndesktop-file-validate (${rc}):\n${out}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  string(APPEND failures "\nappstreamcli validate (${rc}):\n${out}")
endif()
file(STRINGS ${metainfo} releases REGEX "<release ")
list(GET releases 0 newest)
if(NOT newest MATCHES "version=\"${VERSION}\"")
  string(APPEND failures "\nthe newest release in the AppStream file is not ${VERSION}: ${newest}")
endif()

# The menu entry's command, found on the PATH as a desktop finds it.
file(STRINGS ${desktop} exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
separate_arguments(exec UNIX_COMMAND "${exec}")
set(path_env "PATH=${prefix}/bin:/usr/bin:/bin")
execute_process(
  COMMAND env ${path_env} ${exec} --headless --frames 30 --config ${OUT}/config --dump 30:${OUT}/state.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/state.txt)
  string(APPEND failures "\n${exec} from the menu entry, headless (exit ${rc}):\n${err}")
endif()

# --version gives the project's version, -h the help.
execute_process(COMMAND ${prefix}/bin/abuzelbo --version OUTPUT_VARIABLE version_out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version_out STREQUAL "abuzelbo ${VERSION}\n")
  string(APPEND failures "\n--version gave (exit ${rc}): ${version_out}")
endif()
execute_process(COMMAND ${prefix}/bin/abuzelbo -h OUTPUT_VARIABLE short_help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT short_help MATCHES "^Usage: abuzelbo")
  string(APPEND failures "\n-h gave (exit ${rc}): ${short_help}")
endif()

# Every option of --help is in the man page.
execute_process(COMMAND ${prefix}/bin/abuzelbo --help OUTPUT_VARIABLE help ERROR_VARIABLE help)
execute_process(COMMAND gzip -dc ${prefix}/share/man/man6/abuzelbo.6.gz OUTPUT_VARIABLE man)
string(REGEX MATCHALL "  --[a-z-]+" options "${help}")
if(options STREQUAL "")
  string(APPEND failures "\n--help lists no options:\n${help}")
endif()
foreach(option ${options})
  string(STRIP "${option}" option)
  string(REPLACE "-" "\\-" escaped "${option}")
  string(FIND "${man}" ".B ${escaped}" at)
  string(FIND "${man}" ".BI ${escaped} " at_arg)
  if(at EQUAL -1 AND at_arg EQUAL -1)
    string(APPEND failures "\nthe man page does not list ${option}")
  endif()
endforeach()

# With its data folder gone, the installed game says so once and stops
# (unless the folder it was configured to install into is there instead).
file(RENAME ${prefix}/share/abuzelbo ${prefix}/share/abuzelbo.away)
execute_process(COMMAND ${prefix}/bin/abuzelbo --headless --frames 5 --config ${OUT}/config
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
file(RENAME ${prefix}/share/abuzelbo.away ${prefix}/share/abuzelbo)
string(FIND "${err}" "Cannot load zelbo01m.lbm" said)
if(NOT rc EQUAL 1 OR said EQUAL -1)
  if(NOT IS_DIRECTORY ${INSTALLED_DATA})
    string(APPEND failures "\nwithout its data folder the game exited ${rc}:\n${err}")
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "install tree in ${prefix}:${failures}")
endif()
