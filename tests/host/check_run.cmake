# Runs the game executable and checks how it ended. Parameters (-D):
#   MORVALEN      the executable
#   ARGS          its arguments, separated by '|'
#   EXPECT_EXIT   the exit code
#   EXPECT_ERROR  optional: a regular expression stderr must match, on a single line
#   EXPECT_SCREEN optional: the "screen" member of the JSON report written to stdout
#   EXPECT_FILE   optional: a file the run must have written
string(REPLACE "|" ";" arguments "${ARGS}")
if(DEFINED EXPECT_FILE)
    file(REMOVE "${EXPECT_FILE}")
endif()
execute_process(COMMAND "${MORVALEN}" ${arguments}
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT exit_code EQUAL EXPECT_EXIT)
    message(FATAL_ERROR "exit code ${exit_code}, expected ${EXPECT_EXIT}\nstderr:\n${err}")
endif()
if(DEFINED EXPECT_ERROR)
    string(STRIP "${err}" line)
    if(NOT line MATCHES "${EXPECT_ERROR}" OR line MATCHES "\n")
        message(FATAL_ERROR "stderr is not one line matching '${EXPECT_ERROR}':\n${err}")
    endif()
endif()
if(DEFINED EXPECT_SCREEN)
    string(JSON screen ERROR_VARIABLE json_error GET "${out}" screen)
    if(json_error OR NOT screen STREQUAL EXPECT_SCREEN)
        message(FATAL_ERROR "screen '${screen}', expected '${EXPECT_SCREEN}' ${json_error}\n${out}")
    endif()
endif()
if(DEFINED EXPECT_FILE AND NOT EXISTS "${EXPECT_FILE}")
    message(FATAL_ERROR "${EXPECT_FILE} was not written\nstderr:\n${err}")
endif()
