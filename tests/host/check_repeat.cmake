# Runs the game twice from the same fresh profile folder and requires byte-identical reports:
# a headless run must repeat exactly, saves and their log lines included. Parameters (-D):
#   MORVALEN  the executable
#   LAUNCHER  optional: what runs it, separated by '|' (an emulator in a cross build)
#   ARGS      its arguments, separated by '|' (without --report and --data-dir)
#   DATA      the profile folder, emptied before each run
#   OUT       a folder for the two reports
string(REPLACE "|" ";" arguments "${ARGS}")
string(REPLACE "|" ";" launcher "${LAUNCHER}")
foreach(run 1 2)
    file(REMOVE_RECURSE "${DATA}")
    execute_process(COMMAND ${launcher} "${MORVALEN}" ${arguments} --data-dir "${DATA}"
        --report "${OUT}/report${run}.json" RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "run ${run} ended with ${code}")
    endif()
endforeach()
file(READ "${OUT}/report1.json" first)
file(READ "${OUT}/report2.json" second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "the two runs' reports differ: compare ${OUT}/report1.json and report2.json")
endif()
