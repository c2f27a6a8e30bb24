# The game's code as its libraries and the executable, one definition for
# both builds: the desktop one (CMakeLists.txt) and the browser one
# (web/web.cmake). Each says first what the platform layer is built on:
#
#   ZELBO_PLATFORM_LIBS  the libraries src/platform/ links (SDL and the rest)
#
# and adds what only it needs to the targets afterwards.

# The platform layer is a library of its own: the only code that sees SDL.
# SDL is linked privately, so an SDL include anywhere else fails to compile.
file(GLOB ZELBO_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
add_library(zelbo_platform STATIC ${ZELBO_PLATFORM_SOURCES})
target_include_directories(zelbo_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zelbo_platform PRIVATE ${ZELBO_PLATFORM_LIBS})

# The game itself is a library, so the tools and the tests use the real code.
file(GLOB_RECURSE ZELBO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER ZELBO_SOURCES EXCLUDE REGEX "/src/(platform|harness)/")
# The level files' facts the game's code takes from them.
include(${CMAKE_SOURCE_DIR}/cmake/level_files.cmake)
add_library(zelbo STATIC ${ZELBO_SOURCES} ${ZELBO_LEVEL_PICTURES_SOURCE})
target_include_directories(zelbo PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zelbo PUBLIC zelbo_platform)

# The harness is a library of its own too: the command line's options,
# input scripts, demos, state dumps and --measure, on top of the game,
# which it drives through the shell's loop hooks. main.cpp, the program's
# entry point, joins the two.
file(GLOB ZELBO_HARNESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/harness/*.cpp)
list(FILTER ZELBO_HARNESS_SOURCES EXCLUDE REGEX "/src/harness/main\\.cpp$")
add_library(zelbo_harness STATIC ${ZELBO_HARNESS_SOURCES})
target_link_libraries(zelbo_harness PUBLIC zelbo)

add_executable(abuzelbo ${CMAKE_SOURCE_DIR}/src/harness/main.cpp)
target_link_libraries(abuzelbo PRIVATE zelbo_harness)
# --version prints the project's version, set once in CMakeLists.txt.
target_compile_definitions(abuzelbo PRIVATE ZELBO_VERSION="${PROJECT_VERSION}")
# The desktop game has the C++ runtime linked in, not loaded with it:
# loading the shared libstdc++ and libgcc_s and resolving their symbols
# took 2.4 ms of a windowed start of 60. Checked builds keep the shared
# runtime the sanitizers are made for, and the Debian package the system's
# own, so that the runtime's updates reach the game (scripts/package.sh).
option(ZELBO_STATIC_RUNTIME "Link the C++ runtime into the game (optimised desktop builds)" ON)
if(ZELBO_STATIC_RUNTIME AND NOT EMSCRIPTEN AND NOT ZELBO_SANITIZE AND NOT ZELBO_FUZZ)
  target_link_options(abuzelbo PRIVATE -static-libstdc++ -static-libgcc)
endif()

# The sounds, from a table of embedded WAVE files the game links.
function(zelbo_embed_sounds source)
  add_library(zelbo_wave_resources STATIC ${source})
  target_include_directories(zelbo_wave_resources PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(zelbo PUBLIC zelbo_wave_resources)
endfunction()

# The window's icons, embedded in the executable only: splashgen, which
# draws them, is itself built on the game's library, so that library cannot
# hold them. main() hands them to the window.
function(zelbo_embed_window_icons source)
  add_library(zelbo_window_icons STATIC ${source})
  target_include_directories(zelbo_window_icons PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(abuzelbo PRIVATE zelbo_window_icons)
endfunction()
