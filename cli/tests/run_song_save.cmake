# Runs "tbn-song save IN OUT" and then "tbn-song show OUT --json", and checks both.
#   -DEXE=path  -DIN=file  -DOUT=file  -DROOT=folder (the user data root to use)
#   -DEXPECT_JSON_FILE=file   the JSON of the song written is exactly the file
file(REMOVE "${OUT}")
execute_process(COMMAND "${EXE}" save "${IN}" "${OUT}" --data-root "${ROOT}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tbn-song save ${IN} ${OUT}: exit status ${status}\n${out}\n${err}")
endif()
file(READ "${OUT}" written)
string(FIND "${written}" [[^4.3l"]] at)
if(at EQUAL -1)
  message(FATAL_ERROR "${OUT} is not in the current layout:\n${written}")
endif()
execute_process(COMMAND "${EXE}" show "${OUT}" --json --data-root "${ROOT}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${EXPECT_JSON_FILE}" expected)
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "tbn-song show ${OUT} --json: exit status ${status}\n--- expected:\n${expected}\n--- got:\n${out}\n${err}")
endif()
