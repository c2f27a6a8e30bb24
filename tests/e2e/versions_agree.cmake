# The versions the player and the packager see agree with the project's:
# `--version`, the About box's "Version X.Y" and the man page's heading.
#   cmake -DGAME=<abuzelbo> -DVERSION=<x.y.z> -DSOURCE=<source tree>
#         -DMAN=<built man page> -P versions_agree.cmake

set(failures "")
execute_process(COMMAND ${GAME} --version OUTPUT_VARIABLE said RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT said STREQUAL "abuzelbo ${VERSION}\n")
  string(APPEND failures "\n--version (exit ${rc}) says \"${said}\", want \"abuzelbo ${VERSION}\"")
endif()

string(REGEX MATCH "^[0-9]+\\.[0-9]+" major_minor "${VERSION}")
file(STRINGS ${SOURCE}/src/shell/window_menu.cpp about REGEX "Abu Zelbo Version ")
if(NOT about MATCHES "\"Abu Zelbo Version ${major_minor}\"")
  string(APPEND failures "\nthe About box's text is not \"Abu Zelbo Version ${major_minor}\": ${about}")
endif()

file(STRINGS ${MAN} heading REGEX "^\\.TH ")
if(NOT heading MATCHES "\"Abu Zelbo ${VERSION}\"")
  string(APPEND failures "\nthe man page's heading is not version ${VERSION}: ${heading}")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "versions disagree:${failures}")
endif()
