# The libraries of the browser build, from the prefix tools/web-deps.sh made
# (passed as WEB_DEPS_PREFIX by tools/web-build.sh).
if(NOT WEB_DEPS_PREFIX OR NOT EXISTS "${WEB_DEPS_PREFIX}/.complete")
  message(FATAL_ERROR "WEB_DEPS_PREFIX='${WEB_DEPS_PREFIX}' is not a finished prefix of tools/web-deps.sh (build with tools/web-build.sh)")
endif()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${WEB_DEPS_PREFIX}/include")

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION "${WEB_DEPS_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${WEB_DEPS_PREFIX}/include")
target_compile_options(SQLite::SQLite3 INTERFACE -isystem "${WEB_DEPS_PREFIX}/include")

# No threads in the browser build (no SharedArrayBuffer without cross-origin isolation).
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(web_sdl2libs INTERFACE)
target_include_directories(web_sdl2libs SYSTEM INTERFACE "${WEB_DEPS_PREFIX}/include/SDL2" "${WEB_DEPS_PREFIX}/include")
target_link_libraries(web_sdl2libs INTERFACE
  "${WEB_DEPS_PREFIX}/lib/libSDL2_ttf.a"
  "${WEB_DEPS_PREFIX}/lib/libSDL2_image.a"
  "${WEB_DEPS_PREFIX}/lib/libSDL2_mixer.a"
  "${WEB_DEPS_PREFIX}/lib/libfreetype.a"
  "${WEB_DEPS_PREFIX}/lib/libSDL2.a")

# Headers the browser build's C++ library lacks (web/compat), ahead of its own.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# ... which the compiler takes with a warning that it will stop doing so in a later version.
add_compile_options(-Wno-deprecated-experimental-coroutine)
