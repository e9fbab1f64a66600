# Builds the stand-in tree twice: with calls downwards only it must link, and with one call
# from scene/ up into menus/ it must not.
# Run as: cmake -DROOT=<source tree> -DFIXTURE=<stand-in> -DBUILD=<folder> -DCXX=<compiler>
#   -P check_link_order.cmake
foreach(name ROOT FIXTURE BUILD CXX)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "${name} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${BUILD}")
function(build_fixture upward result output)
    execute_process(COMMAND ${CMAKE_COMMAND} -S "${FIXTURE}" -B "${BUILD}"
            -DCMAKE_CXX_COMPILER=${CXX} -DMORVALEN_ROOT=${ROOT} -DUPWARD=${upward}
        RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT configured EQUAL 0)
        message(FATAL_ERROR "the stand-in tree does not configure:\n${log}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD}"
        RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
    set(${result} ${built} PARENT_SCOPE)
    set(${output} "${log}" PARENT_SCOPE)
endfunction()

build_fixture(OFF built log)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "calls downwards only do not link:\n${log}")
endif()
build_fixture(ON built log)
if(built EQUAL 0)
    message(FATAL_ERROR "a call from scene/ up into menus/ linked")
endif()
string(REGEX MATCH "undefined reference to `menuCount\\(\\)'" refused "${log}")
if(NOT refused)
    message(FATAL_ERROR "the build with an upward call failed for another reason:\n${log}")
endif()
message(STATUS "the upward call is refused: ${refused}")
