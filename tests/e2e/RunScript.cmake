# Runs one script against a fresh data folder; screenshots go to SHOTS (the script names them
# relative to the working folder). ARGS, when given, are more options for the game (--size ...).
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}" "${SHOTS}")
execute_process(COMMAND "${SKIDLOT}" --headless ${ARGS} --data-dir "${DATA_DIR}" --script "${SCRIPT}"
                WORKING_DIRECTORY "${SHOTS}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed with ${rc}")
endif()
# A script with a ".next" partner plays a second start of the game on the same files.
string(REGEX REPLACE "\\.script$" ".next" next "${SCRIPT}")
if(EXISTS "${next}")
  execute_process(COMMAND "${SKIDLOT}" --headless ${ARGS} --data-dir "${DATA_DIR}" --script "${next}"
                  WORKING_DIRECTORY "${SHOTS}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${next} failed with ${rc}")
  endif()
endif()
