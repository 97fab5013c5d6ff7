# The node build's test additions (the web preset): what it leaves out, and the
# scripted win compared with the native game. Tests it leaves out are listed by CTest
# as disabled tests named host_only.<file>, so a run shows what it did not cover.

# They start processes: fork, std::system or popen, or the app's executable.
set(host_only_test_files
  app/app_start_save_test.cpp
  app/audio_cut_test.cpp
  app/audio_onset_test.cpp
  app/audio_out_test.cpp
  e2e/app_test.cpp
  e2e/boot_flow_test.cpp
  e2e/demo_hand_run_test.cpp
  e2e/hint_play_test.cpp
  e2e/keyboard_play_test.cpp
  e2e/level_flow_test.cpp
  e2e/must_show_test.cpp
  e2e/outside_text_test.cpp
  e2e/parental_gate_run_test.cpp
  e2e/puzzle_play_test.cpp
  e2e/save_notice_test.cpp
  e2e/text_fit_test.cpp
  e2e/whole_app_test.cpp
  game/state/save_file_crash_test.cpp
  tools/levels/level_tool_test.cpp)
# They need the window backend, which a build for node leaves out.
if(NOT BRACKENFOLD_WINDOW)
  file(GLOB window_test_files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/engine/backend/sdl/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/e2e/window/*_test.cpp)
  list(APPEND host_only_test_files ${window_test_files})
endif()

set(host_only_sources "")
foreach(file ${host_only_test_files})
  list(APPEND host_only_sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  get_filename_component(stem ${file} NAME_WE)
  add_test(NAME host_only.${stem} COMMAND ${CMAKE_COMMAND} -E echo "${file} runs on the host only")
  set_tests_properties(host_only.${stem} PROPERTIES DISABLED TRUE LABELS host-only)
endforeach()
list(JOIN host_only_test_files ", " listed)
message(STATUS "Tests that run on the host only: ${listed}")

# The node build plays the first level to its win as the native one does, with the
# same state dump. The native game is the release preset's, which ./test builds first.
set(BRACKENFOLD_NATIVE_APP "${CMAKE_SOURCE_DIR}/build/release/app/brackenfold" CACHE FILEPATH
    "The native game that the node build's scripted run is compared with")
add_test(NAME scripted_win_matches_native
         COMMAND ${CMAKE_COMMAND} -DNATIVE_APP=${BRACKENFOLD_NATIVE_APP} -DWEB_APP=$<TARGET_FILE:brackenfold>
                 "-DNODE=${CMAKE_CROSSCOMPILING_EMULATOR}" -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/level1_win.txt
                 -DFRAMES=150 -DOUT=${CMAKE_CURRENT_BINARY_DIR}/scripted-win
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/compare_scripted_runs.cmake)
set_tests_properties(scripted_win_matches_native PROPERTIES TIMEOUT 120)
