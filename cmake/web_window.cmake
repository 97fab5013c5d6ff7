# The browser's window backend: SDL2 as built by scripts/setup-web.sh, and the
# Khronos GL header (from libgl-dev) that gl_functions.h names.
find_package(SDL2 CONFIG REQUIRED)
# emcc puts its sysroot's old SDL headers on the system include path, ahead of
# any -isystem folder; ours must be found first, so they are plain -I folders.
set_target_properties(SDL2::SDL2-static PROPERTIES SYSTEM OFF)
target_link_libraries(brackenfold_sdl PUBLIC SDL2::SDL2-static)

set(khronos_header /usr/include/GL/glcorearb.h)
if(NOT EXISTS ${khronos_header})
  message(FATAL_ERROR "${khronos_header} is missing: scripts/setup.sh installs libgl-dev, which has it")
endif()
file(COPY ${khronos_header} DESTINATION ${CMAKE_BINARY_DIR}/khronos/GL)
target_include_directories(brackenfold_sdl PUBLIC ${CMAKE_BINARY_DIR}/khronos)
