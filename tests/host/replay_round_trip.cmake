# An autopilot attempt at a level, then its kept best played back from a fresh data folder:
# the playback must say it matches and give the same final report (frames, session, profile,
# game), keep no replay of its own and write no profile. A playback cut short fails (exit 1).
# Parameters (-D): MORVALEN, LEVEL, WORK (a folder, made afresh), GL (none or offscreen),
# FRAMES (both runs' length; 0 for the runner's default).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(length)
if(FRAMES GREATER 0)
    set(length --frames ${FRAMES})
endif()
execute_process(COMMAND "${MORVALEN}" --headless ${length} --level ${LEVEL} --autopilot
        --data-dir "${WORK}/recorded" --report "${WORK}/recorded.json"
    RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "recording: exit code ${code}\n${err}")
endif()
string(LENGTH "${LEVEL}" digits)
set(number "${LEVEL}")
if(digits EQUAL 1)
    set(number "0${LEVEL}")
endif()
set(best "${WORK}/recorded/replays/level${number}.best")
if(NOT EXISTS "${best}")
    message(FATAL_ERROR "no ${best}")
endif()
execute_process(COMMAND "${MORVALEN}" --headless ${length} --gl ${GL} --replay "${best}"
        --data-dir "${WORK}/played" --report "${WORK}/played.json"
    RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "playback: exit code ${code}\n${err}")
endif()
file(READ "${WORK}/recorded.json" recorded)
file(READ "${WORK}/played.json" played)
string(JSON matches GET "${played}" replay matches)
if(NOT matches STREQUAL "ON")
    message(FATAL_ERROR "the playback does not match:\n${played}")
endif()
foreach(member frames session profile game)
    string(JSON a GET "${recorded}" ${member})
    string(JSON b GET "${played}" ${member})
    if(NOT a STREQUAL b)
        message(FATAL_ERROR "'${member}' differs:\nrecorded ${a}\nplayed   ${b}")
    endif()
endforeach()
if(EXISTS "${WORK}/played/replays" OR EXISTS "${WORK}/played/profiledata")
    message(FATAL_ERROR "the playback wrote into its data folder")
endif()
execute_process(COMMAND "${MORVALEN}" --headless --frames 600 --replay "${best}"
        --data-dir "${WORK}/cut"
    RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 1)
    message(FATAL_ERROR "a playback cut short: exit code ${code}, expected 1\n${err}")
endif()
