# One warning set for every target of ours; third-party headers come in as system includes.
function(morvalen_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Woverloaded-virtual -Wno-unused-parameter)
    # 32-bit ARM: gcc notes that version 7.1 changed how some structures are passed; one
    # compiler builds everything here, so no call crosses the two conventions.
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
        target_compile_options(${target} PRIVATE -Wno-psabi)
    endif()
    if(MORVALEN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
