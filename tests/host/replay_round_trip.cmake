# An autopilot attempt at a level, then its kept best played back from a fresh data folder:
# the playback must say it matches and give the same final report (frames, session, profile,
# game), keep no replay of its own and write no profile. A playback cut short fails (exit 1).
# The replay of an attempt of at most 90 s of clock takes at most 8 KB.
# Parameters (-D): MORVALEN, LEVEL, WORK (a folder, made afresh), GL (none or offscreen),
# FRAMES (both runs' length; 0 for the runner's default), KEYS (ON: the keyboard bot with the
# cargo of seed 3 plays instead, and its replays/last is played back, passed or not), LAUNCHER
# (optional: what runs the executable, separated by '|'; an emulator in a cross build).
string(REPLACE "|" ";" launcher "${LAUNCHER}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(length)
if(FRAMES GREATER 0)
    set(length --frames ${FRAMES})
endif()
set(bot --autopilot)
if(KEYS)
    set(bot --autopilot keys --seed 3)
endif()
execute_process(COMMAND ${launcher} "${MORVALEN}" --headless ${length} --level ${LEVEL} ${bot}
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
if(KEYS)
    set(best "${WORK}/recorded/replays/last")
endif()
if(NOT EXISTS "${best}")
    message(FATAL_ERROR "no ${best}")
endif()
file(SIZE "${best}" bytes)
if(bytes GREATER 8192)
    message(FATAL_ERROR "${best} takes ${bytes} bytes, more than 8 KB")
endif()
execute_process(COMMAND ${launcher} "${MORVALEN}" --headless ${length} --gl ${GL} --replay "${best}"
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
execute_process(COMMAND ${launcher} "${MORVALEN}" --headless --frames 600 --replay "${best}"
        --data-dir "${WORK}/cut"
    RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 1)
    message(FATAL_ERROR "a playback cut short: exit code ${code}, expected 1\n${err}")
endif()
