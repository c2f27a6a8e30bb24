# Draws the artwork of revision BASE (its sprite and level tools, built on
# the side) and writes the review of what this tree draws differently.
#   cmake -DSOURCE=<repository> -DBASE=<revision> -DWORK=<scratch folder>
#         -DAFTER=<this build's data folder> -DTOOL=<art_review_tool> -P art_review.cmake
set(base_source ${WORK}/base-source)
set(base_build ${WORK}/base-build)
set(before ${WORK}/before)

execute_process(COMMAND git -C ${SOURCE} rev-parse --verify ${BASE}^{commit}
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "art_review: no revision ${BASE} in ${SOURCE}: ${err}")
endif()

# The base tree is unpacked once per revision.
set(stamp "")
if(EXISTS ${base_source}/.art_review_commit)
  file(READ ${base_source}/.art_review_commit stamp)
endif()
if(NOT stamp STREQUAL commit)
  file(REMOVE_RECURSE ${base_source} ${base_build} ${before})
  file(MAKE_DIRECTORY ${base_source})
  execute_process(COMMAND git -C ${SOURCE} archive --format=tar -o ${WORK}/base.tar ${commit} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "art_review: cannot export ${commit}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK}/base.tar WORKING_DIRECTORY ${base_source} RESULT_VARIABLE rc)
  file(REMOVE ${WORK}/base.tar)
  file(WRITE ${base_source}/.art_review_commit ${commit})
endif()

set(launcher "")
find_program(CCACHE ccache)
if(CCACHE)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE} -DCMAKE_C_COMPILER_LAUNCHER=${CCACHE})
endif()
# The build type the team builds with: its warnings are known to be clean.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${base_source} -B ${base_build} -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DZELBO_TESTS=OFF ${launcher}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "art_review: cannot configure the tools of ${commit}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${base_build} --target zelbo_sprites levelgen -j2
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "art_review: cannot build the tools of ${commit}")
endif()

file(MAKE_DIRECTORY ${before})
execute_process(COMMAND ${base_build}/tools/sprites/zelbo_sprites ${before} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "art_review: the sprites of ${commit} were not drawn")
endif()
file(GLOB levels ${base_source}/data/levels/*.lvl)
execute_process(COMMAND ${base_build}/tools/levels/levelgen --out ${before} ${levels} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "art_review: the levels of ${commit} were not drawn")
endif()

file(GLOB old_review ${WORK}/frames_*.png ${WORK}/backdrop_*.png)
if(old_review)
  file(REMOVE ${old_review})
endif()
execute_process(COMMAND ${TOOL} ${before} ${AFTER} ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "art_review: the review was not written")
endif()
message(STATUS "art_review: before (${commit}) left, after right, in ${WORK}")
