# The game for web browsers: configured with emcmake by scripts/web.sh,
# on the libraries it built from Debian's sources into ZELBO_WEB_SYSROOT,
# and on the data folder and the sounds of a native build (ZELBO_WEB_NATIVE):
# the data tools run on the build machine, and the same data plays the
# same demos.
set(ZELBO_WEB_SYSROOT "" CACHE PATH "Where scripts/web.sh installed the libraries")
set(ZELBO_WEB_NATIVE "" CACHE PATH "A native build folder whose game data is built")
set(native_data ${ZELBO_WEB_NATIVE}/data)
set(native_sounds ${ZELBO_WEB_NATIVE}/tools/sounds/wave_resources.cpp)
if(NOT EXISTS ${ZELBO_WEB_SYSROOT}/lib/libSDL2.a OR NOT EXISTS ${native_data}/zelbo01m.lbm
   OR NOT EXISTS ${native_sounds})
  message(FATAL_ERROR "the web build needs ZELBO_WEB_SYSROOT (libraries) and ZELBO_WEB_NATIVE (a native "
    "build with its game data); scripts/web.sh sets both")
endif()

set(web_libs ${ZELBO_WEB_SYSROOT}/lib)
add_library(web_deps INTERFACE)
target_include_directories(web_deps INTERFACE
  ${ZELBO_WEB_SYSROOT}/include ${ZELBO_WEB_SYSROOT}/include/SDL2)
target_link_libraries(web_deps INTERFACE
  ${web_libs}/libSDL2_ttf.a ${web_libs}/libharfbuzz.a ${web_libs}/libfreetype.a
  ${web_libs}/libSDL2.a ${web_libs}/libpng16.a ${web_libs}/libz.a)

add_compile_options(-O2)

set(ZELBO_PLATFORM_LIBS web_deps)
include(${CMAKE_SOURCE_DIR}/cmake/game.cmake)

# The sounds the native build made, embedded as it embeds them.
set(web_sounds ${CMAKE_BINARY_DIR}/wave_resources.cpp)
add_custom_command(OUTPUT ${web_sounds}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/web/embed_sounds.py ${native_sounds} ${web_sounds}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/embed_sounds.py ${native_sounds}
  COMMENT "Embedding the sounds"
  VERBATIM)
zelbo_embed_sounds(${web_sounds})
# Each sound is one long string literal.
target_compile_options(zelbo_wave_resources PRIVATE -Wno-overlength-strings -O0)

# The fonts go into the page's file system at the places the game looks
# first, so it needs no font configuration there (graphics/text.cpp names
# them).
file(STRINGS ${CMAKE_SOURCE_DIR}/src/graphics/text.cpp font_lines REGEX "\"/usr/share/fonts/[^\"]+\"")
set(font_files)
foreach(line IN LISTS font_lines)
  string(REGEX MATCH "/usr/share/fonts/[^\"]+" font ${line})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the font ${font} is missing (scripts/setup.sh installs the fonts)")
  endif()
  list(APPEND font_files ${font})
endforeach()

set_target_properties(abuzelbo PROPERTIES SUFFIX ".js")
# The window icons the native build drew (a page shows its own favicon, but
# the shell hands them to the window all the same).
zelbo_embed_window_icons(${ZELBO_WEB_NATIVE}/resources/window_icons.cpp)
# SHELL: keeps CMake from folding the repeated --preload-file words into one.
set(preload "SHELL:--preload-file ${native_data}@/data")
foreach(font IN LISTS font_files)
  list(APPEND preload "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(abuzelbo PRIVATE
  -O2
  # The message loop waits for the browser's animation frames where the
  # desktop game waits for the display: the wait is asynchronous.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString
  # emscripten's functions that SDL's own JavaScript calls; one of them
  # starts the sound at the page's first click or key, as browsers require.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_js_functions.json
  -lidbfs.js
  --pre-js ${CMAKE_SOURCE_DIR}/web/page_setup.js
  ${preload})
file(GLOB data_files ${native_data}/*)
set_property(TARGET abuzelbo APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/page_setup.js ${CMAKE_SOURCE_DIR}/web/sdl_js_functions.json ${font_files} ${data_files})

# The page itself, beside the game.
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
