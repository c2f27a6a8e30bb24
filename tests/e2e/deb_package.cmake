# The Debian package as scripts/package.sh makes it, built twice in two
# folders: the two must be the same bytes; then its control fields and
# files (read with dpkg-deb), lintian on the package and `reuse lint` on the
# sources, neither with an error or a warning.
#   cmake -DSOURCE=<source tree> -DVERSION=<x.y.z> -DAPP_ID=<id>
#         -DOUT=<scratch folder> -P deb_package.cmake
# The two builds stay in OUT, so a later run rebuilds only what changed.

set(failures "")
# A packager names himself; this one is the test's own.
set(ENV{DEBFULLNAME} "Abu Zelbo test build")
set(ENV{DEBEMAIL} "test-build@abuzelbo.invalid")
set(debs "")
foreach(build a b)
  file(GLOB old ${OUT}/${build}/abuzelbo_*.deb)
  if(old)
    file(REMOVE ${old})
  endif()
  execute_process(COMMAND env BUILD_DIR=${OUT}/${build} ${SOURCE}/scripts/package.sh
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(GLOB deb ${OUT}/${build}/abuzelbo_*.deb)
  list(LENGTH deb made)
  if(NOT rc EQUAL 0 OR NOT made EQUAL 1)
    message(FATAL_ERROR "scripts/package.sh into ${OUT}/${build} (exit ${rc}) made \"${deb}\":\n${out}")
  endif()
  list(APPEND debs ${deb})
endforeach()
list(GET debs 0 deb)
list(GET debs 1 again)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${deb} ${again} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  string(APPEND failures "\ntwo builds of the same sources made different packages: ${deb} and ${again}")
endif()
if(NOT deb MATCHES "/abuzelbo_${VERSION}_[a-z0-9]+\\.deb$")
  string(APPEND failures "\nthe package is named ${deb}")
endif()

execute_process(COMMAND dpkg-deb -I ${deb} OUTPUT_VARIABLE info RESULT_VARIABLE rc)
foreach(field "Package: abuzelbo" "Version: ${VERSION}" "Section: games"
              "Maintainer: Abu Zelbo test build <test-build@abuzelbo.invalid>")
  if(NOT info MATCHES "\n ${field}\n")
    string(APPEND failures "\nno \"${field}\" line")
  endif()
endforeach()
string(REGEX MATCH "\n Depends: ([^\n]*)" depends "${info}")
# The package runs on the system's shared C++ runtime, so its updates reach
# the game.
foreach(needed libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libfontconfig1 libc6 libstdc++6
               fonts-comic-neue fonts-liberation fonts-dejavu-core)
  string(REPLACE "+" "[+]" name "${needed}")
  if(NOT depends MATCHES "[ ,]${name}[ ,(\n]|[ ,]${name}$")
    string(APPEND failures "\nDepends lacks ${needed}:${depends}")
  endif()
endforeach()

# Debian's games layout.
execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
foreach(path usr/games/abuzelbo usr/share/games/abuzelbo/zelbo01m.lbm usr/share/games/abuzelbo/vorlenta.x
             usr/share/applications/${APP_ID}.desktop usr/share/metainfo/${APP_ID}.metainfo.xml
             usr/share/icons/hicolor/48x48/apps/abuzelbo.png usr/share/icons/hicolor/scalable/apps/abuzelbo.svg
             usr/share/man/man6/abuzelbo.6.gz usr/share/doc/abuzelbo/copyright usr/share/doc/abuzelbo/changelog.gz)
  string(FIND "${listing}" " ./${path}\n" at)
  if(at EQUAL -1)
    string(APPEND failures "\nthe package lacks /${path}")
  endif()
endforeach()
if(listing MATCHES " \\./usr/bin/")
  string(APPEND failures "\nthe package has files in /usr/bin")
endif()

find_program(LINTIAN lintian)
find_program(REUSE reuse)
if(NOT LINTIAN OR NOT REUSE)
  message(FATAL_ERROR "lintian or reuse is missing (scripts/setup.sh installs them)")
endif()
execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 ${deb}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(out MATCHES "(^|\n)[EW]: ")
  string(APPEND failures "\nlintian:\n${out}")
endif()
execute_process(COMMAND ${REUSE} --root ${SOURCE} lint
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  string(APPEND failures "\nreuse lint (${rc}):\n${out}")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${deb}:${failures}\n\n${info}")
endif()
