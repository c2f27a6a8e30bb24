# The Debian package as cpack makes it from this build: its control fields
# (section, maintainer, the libraries and fonts it depends on) and the
# files it carries, read with dpkg-deb.
#   cmake -DCPACK=<cpack> -DBUILD=<build dir> -DAPP_ID=<id> -DVERSION=<x.y.z>
#         -DOUT=<scratch folder> -P deb_package.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(failures "")

execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${OUT}
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs ${OUT}/abuzelbo_*.deb)
list(LENGTH debs made)
if(NOT rc EQUAL 0 OR NOT made EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB (exit ${rc}) made \"${debs}\":\n${out}")
endif()
if(NOT debs MATCHES "/abuzelbo_${VERSION}_[a-z0-9]+\\.deb$")
  string(APPEND failures "\nthe package is named ${debs}")
endif()

execute_process(COMMAND dpkg-deb -I ${debs} OUTPUT_VARIABLE info RESULT_VARIABLE rc)
foreach(field "Package: abuzelbo" "Version: ${VERSION}" "Section: games" "Maintainer: [^\n]+<[^\n]+@[^\n]+>")
  if(NOT info MATCHES "\n ${field}\n")
    string(APPEND failures "\nno \"${field}\" line")
  endif()
endforeach()
string(REGEX MATCH "\n Depends: ([^\n]*)" depends "${info}")
foreach(needed libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libfontconfig1 libc6
               fonts-comic-neue fonts-liberation fonts-dejavu-core)
  if(NOT depends MATCHES "[ ,]${needed}[ ,(\n]|[ ,]${needed}$")
    string(APPEND failures "\nDepends lacks ${needed}:${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
foreach(path usr/bin/abuzelbo usr/share/abuzelbo/zelbo01m.lbm usr/share/abuzelbo/vorlenta.x
             usr/share/applications/${APP_ID}.desktop usr/share/metainfo/${APP_ID}.metainfo.xml
             usr/share/icons/hicolor/48x48/apps/abuzelbo.png usr/share/icons/hicolor/scalable/apps/abuzelbo.svg
             usr/share/man/man6/abuzelbo.6.gz usr/share/doc/abuzelbo/copyright)
  string(FIND "${listing}" " ./${path}\n" at)
  if(at EQUAL -1)
    string(APPEND failures "\nthe package lacks /${path}")
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${debs}:${failures}\n\n${info}")
endif()
