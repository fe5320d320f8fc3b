# The browser build (configured by scripts/web with Emscripten's toolchain): the game as a page
# with its assets packed beside it, and the level check as a node program, so levels are proven
# on the WebAssembly build of the physics too.

set(BALLWORKS_TESTS OFF CACHE BOOL "" FORCE)
set(BALLWORKS_BENCH OFF CACHE BOOL "" FORCE)

# The toolchain's C++ library lacks <coroutine> and std::bit_cast: web/compat fills both in.
add_compile_options(-I${CMAKE_SOURCE_DIR}/web/compat "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/bit_cast.h"
                    -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0)

# SDL2 and its libraries, rebuilt for WebAssembly, under the name the native build's
# pkg-config gives them.
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG with its bundled stb_image, yet its package file still asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static
                                                SDL2_image::SDL2_image-static SDL2::SDL2-static)

# In the browser the assets are a packed file system mounted at /assets; the level check mounts
# the project's own folder there under node.
set(BALLWORKS_ASSETS_PATH "/assets")

function(ballworks_web_game target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--exclude-file=*.md"
    -lidbfs.js
    -sFORCE_FILESYSTEM=1
    -sINITIAL_MEMORY=67108864
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall']"
    # SDL_mixer's audio needs these two runtime helpers; read from a file, as the build's shell
    # would take their leading $ for its own.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
endfunction()

function(ballworks_web_node_tool target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -lnodefs.js
    "--pre-js=${CMAKE_SOURCE_DIR}/web/node-assets.js"
    -sENVIRONMENT=node
    -sNODEJS_CATCH_EXIT=0
    -sEXIT_RUNTIME=1)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node-assets.js")
endfunction()
