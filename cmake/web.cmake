# The WebAssembly build (emscripten): see docs/web.md. Included by the top-level
# CMakeLists.txt when the toolchain is emscripten's.

set(BRACKENFOLD_WEB_DEPS "$ENV{BRACKENFOLD_WEB_DEPS}" CACHE PATH
    "The libraries built for WebAssembly by scripts/setup-web.sh (it prints the folder)")
# The folder is keyed by the libraries' versions: the one setup names now wins.
if(DEFINED ENV{BRACKENFOLD_WEB_DEPS} AND NOT "$ENV{BRACKENFOLD_WEB_DEPS}" STREQUAL BRACKENFOLD_WEB_DEPS)
  set(BRACKENFOLD_WEB_DEPS "$ENV{BRACKENFOLD_WEB_DEPS}" CACHE PATH "" FORCE)
endif()
# What an earlier configure found in another version's folder is looked for again
# here, so that no library of the old versions is linked beside its new self.
get_filename_component(web_cache_root "${BRACKENFOLD_WEB_DEPS}" DIRECTORY)
get_cmake_property(cached_variables CACHE_VARIABLES)
foreach(variable ${cached_variables})
  string(FIND "${${variable}}" "${web_cache_root}/deps-" in_cache)
  string(FIND "${${variable}}" "${BRACKENFOLD_WEB_DEPS}" in_current)
  if(in_cache GREATER_EQUAL 0 AND in_current LESS 0)
    unset(${variable} CACHE)
    set(stale_finds TRUE)
  endif()
endforeach()
if(stale_finds)
  foreach(module FREETYPE HARFBUZZ)
    unset(__pkg_config_checked_${module} CACHE)
  endforeach()
endif()
if(NOT BRACKENFOLD_WEB_DEPS OR NOT EXISTS "${BRACKENFOLD_WEB_DEPS}/.complete")
  message(FATAL_ERROR "The web build needs the libraries that scripts/setup-web.sh builds: "
                      "BRACKENFOLD_WEB_DEPS=\"$(scripts/setup-web.sh)\" cmake --preset web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${BRACKENFOLD_WEB_DEPS}")
# pkg-config finds the libraries built for WebAssembly, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} "${BRACKENFOLD_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# clang 14 has only the experimental coroutines, and warns on every use of them.
target_compile_options(brackenfold_warnings INTERFACE -Wno-deprecated-experimental-coroutine)

# C++ exceptions as JavaScript ones: -fwasm-exceptions miscompiles on this version.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# The page is built for size: the first download has a budget (tests/web/smoke.cjs).
# Link-time optimisation of our own code takes about 3 % off the gzipped wasm, and
# -Oz at the link about 1 % more.
add_compile_options($<$<CONFIG:MinSizeRel>:-flto>)
add_link_options($<$<CONFIG:MinSizeRel>:-flto> $<$<CONFIG:MinSizeRel>:-Oz>)

# emcc's optimising link runs acorn, which lives in Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)

# Programs run by node (the tests, the headless game, the level tool) see the real
# file system and end with main's exit code. Node 20 must not fetch the wasm file
# by URL, which fails for a path.
if(NOT BRACKENFOLD_WINDOW)
  add_link_options(-sNODERAWFS=1 -sEXIT_RUNTIME=1)
  find_program(NODE_EXECUTABLE node REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${NODE_EXECUTABLE};--no-experimental-fetch"
      CACHE STRING "How CTest runs the programs built for node" FORCE)
endif()
