# Fails when SDL is reached from outside src/platform/: an SDL header
# included by any path (<SDL.h>, <SDL2/SDL.h>, "SDL_ttf.h"...) in a source,
# or an SDL symbol referenced by an object file the build made outside the
# platform library. Linking SDL privately stops only the first spelling.
#   cmake -DSOURCE=<tree> -DBUILD=<build folder> -DNM=<nm> -P sdl_seal.cmake
#
# Exempt: the platform's own tests and the benchmarks, which compare our
# code with SDL itself.

cmake_minimum_required(VERSION 3.25)

set(exempt_sources "^(src/platform|tests/platform|benchmarks)/")
set(failures "")

file(GLOB_RECURSE sources RELATIVE ${SOURCE}
  ${SOURCE}/src/* ${SOURCE}/tools/* ${SOURCE}/tests/* ${SOURCE}/fuzz/*)
list(FILTER sources INCLUDE REGEX "\\.(h|hpp|c|cc|cpp|inc)$")
list(FILTER sources EXCLUDE REGEX "${exempt_sources}")
foreach(path ${sources})
  file(STRINGS ${SOURCE}/${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*/)?SDL")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND failures "  ${path}: ${line}\n")
  endforeach()
endforeach()

# Object files: everything the build compiled, less the platform library's
# own and the exempt tests. nm -A names the file on each line.
file(GLOB_RECURSE objects ${BUILD}/*.o)
list(FILTER objects EXCLUDE REGEX "/CMakeFiles/zelbo_platform\\.dir/")
list(FILTER objects EXCLUDE REGEX "/CMakeFiles/zelbo_tests\\.dir/platform/")
list(FILTER objects EXCLUDE REGEX "/benchmarks/")
list(FILTER objects EXCLUDE REGEX "/CMakeFiles/[^/]*/Compiler")
list(LENGTH objects count)
if(count EQUAL 0)
  message(FATAL_ERROR "no object files under ${BUILD}: build first")
endif()
execute_process(COMMAND ${NM} -A -u ${objects}
  RESULT_VARIABLE rc OUTPUT_VARIABLE symbols ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed (${rc}): ${err}")
endif()
string(REGEX MATCHALL "[^\n]*[ \t]U (SDL|TTF|IMG|Mix)_[A-Za-z0-9_]*" refs "${symbols}")
foreach(ref ${refs})
  string(REPLACE "${BUILD}/" "" ref "${ref}")
  string(APPEND failures "  ${ref}\n")
endforeach()

if(failures)
  message(FATAL_ERROR "SDL is reached from outside src/platform/ (add what is needed to the platform layer instead):\n${failures}")
endif()
message(STATUS "no SDL outside the platform layer: ${count} object files and their sources")
