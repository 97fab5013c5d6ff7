# Plays one input script in the native game and in the node build, and fails
# unless both write the same state dump, byte for byte, and it shows the win.
# cmake -DNATIVE_APP=... -DWEB_APP=... -DNODE=... -DSCRIPT=... -DFRAMES=... -DOUT=... -P this
foreach(var NATIVE_APP WEB_APP NODE SCRIPT FRAMES OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "compare_scripted_runs: ${var} is not set")
  endif()
endforeach()
if(NOT EXISTS "${NATIVE_APP}")
  message(FATAL_ERROR "There is no native game at ${NATIVE_APP} to compare with: build the release preset first.")
endif()

function(play name)
  set(folder "${OUT}/${name}")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  execute_process(
    COMMAND ${ARGN} --headless --level 0 --script "${SCRIPT}" --frames ${FRAMES}
            --data-dir "${folder}/data" --state-out "${folder}/state.json"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The ${name} game ended with ${status}:\n${errors}")
  endif()
endfunction()

play(native "${NATIVE_APP}")
play(web ${NODE} "${WEB_APP}")
file(READ "${OUT}/native/state.json" native)
file(READ "${OUT}/web/state.json" web)
if(NOT native STREQUAL web)
  message(FATAL_ERROR "The state dumps differ:\nnative: ${native}\nweb:    ${web}")
endif()
string(JSON wins GET "${web}" events gameWinEvent)
if(NOT wins EQUAL 1)
  message(FATAL_ERROR "The script did not win the level once (gameWinEvent ${wins}):\n${web}")
endif()
message(STATUS "Both builds won the level with the same state dump.")
