# The game is one static library per folder, each linked to the folder just below it (the
# layer order of the README), so the link line lists them top to bottom.
#
# Each library also gets a check target, morvalen_<folder>_closed: every object of the
# folder linked with the folders below it and nothing above. A call from a folder up to one
# above it finds no definition there, and the build stops with the linker's "undefined
# reference". (An ordinary executable would let such a call through whenever it happens to
# pull in the called object itself, so the check does not rely on the link order alone.)

# morvalen_add_layers(BOTTOM FOLDER...): the libraries morvalen_<folder>, bottom to top,
# the first on top of BOTTOM (a target, or "" for none). Each folder adds its own sources.
function(morvalen_add_layers bottom)
    set(below ${bottom})
    foreach(folder IN LISTS ARGN)
        add_library(morvalen_${folder} STATIC)
        if(below)
            target_link_libraries(morvalen_${folder} PUBLIC ${below})
        endif()
        morvalen_set_warnings(morvalen_${folder})

        add_executable(morvalen_${folder}_closed ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LayerCheckMain.cpp)
        target_link_libraries(morvalen_${folder}_closed
            PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,morvalen_${folder}>")
        set(below morvalen_${folder})
    endforeach()
endfunction()
