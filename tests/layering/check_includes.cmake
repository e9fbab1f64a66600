# Fails when a file of one of the game's folders includes a header of a folder above it.
# Run as: cmake -DROOT=<source tree> -P check_includes.cmake
# The order, top to bottom: a folder may include only its own headers and those of folders
# below it, so no two folders depend on each other.
set(order host bots app overlays menus levels scene data engine)

if(NOT DEFINED ROOT)
    message(FATAL_ERROR "ROOT is not set")
endif()

set(faults "")
list(LENGTH order count)
foreach(rank RANGE 0 ${count})
    if(rank EQUAL count)
        break()
    endif()
    list(GET order ${rank} folder)
    if(NOT IS_DIRECTORY "${ROOT}/${folder}")
        continue()
    endif()
    file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp"
        "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.c")
    foreach(file IN LISTS files)
        file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z_]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z_]+)/.*$" "\\1" target
                "${line}")
            list(FIND order "${target}" targetRank)
            if(targetRank GREATER_EQUAL 0 AND targetRank LESS rank)
                string(STRIP "${line}" line)
                list(APPEND faults "${file}: ${line} (${target}/ is above ${folder}/)")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN order " -> " chain)
    list(JOIN faults "\n  " listed)
    message(FATAL_ERROR "includes against the order ${chain}:\n  ${listed}")
endif()
message(STATUS "every include follows the order")
