# Box2D 2.4.1 as the game links it. Debian's amd64 package is built at the x86-64 baseline,
# which has no fused multiply-add, so it computes what the game's own flags would; a test
# (no_fused_multiply_add) holds it to that. Debian's ARM packages are built with fusing, so
# there Box2D is built here from Debian's source package of the same version, as a static
# library with the game's flags. The source is fetched once into the build folder.
if(CMAKE_CROSSCOMPILING)
    set(box2d_from_source_default ON)
else()
    set(box2d_from_source_default OFF)
endif()
option(MORVALEN_BOX2D_FROM_SOURCE "Build Box2D from Debian's source package (apt-get source)"
    ${box2d_from_source_default})
set(MORVALEN_BOX2D_VERSION 2.4.1)

if(NOT MORVALEN_BOX2D_FROM_SOURCE)
    find_package(box2d ${MORVALEN_BOX2D_VERSION} EXACT REQUIRED)
    return()
endif()

set(box2d_fetch "${PROJECT_BINARY_DIR}/box2d-source")
set(box2d_root "${box2d_fetch}/box2d-${MORVALEN_BOX2D_VERSION}")
if(NOT EXISTS "${box2d_root}/src/dynamics/b2_world.cpp")
    find_program(APT_GET apt-get REQUIRED)
    file(REMOVE_RECURSE "${box2d_fetch}")
    file(MAKE_DIRECTORY "${box2d_fetch}")
    message(STATUS "Fetching Box2D's source package into ${box2d_fetch}")
    # Pinned to the upstream version; Debian's revision is whatever the archive holds.
    execute_process(COMMAND ${APT_GET} source -qq "box2d"
        WORKING_DIRECTORY "${box2d_fetch}" RESULT_VARIABLE fetched OUTPUT_QUIET
        ERROR_VARIABLE fetch_error)
    if(NOT fetched EQUAL 0 OR NOT EXISTS "${box2d_root}/src/dynamics/b2_world.cpp")
        message(FATAL_ERROR "apt-get source box2d gave no box2d-${MORVALEN_BOX2D_VERSION} in "
            "${box2d_fetch} (${fetch_error}); tools/install-deps.sh --arm64 enables source "
            "packages")
    endif()
endif()

add_library(morvalen_box2d STATIC)
foreach(source
        collision/b2_broad_phase.cpp collision/b2_chain_shape.cpp collision/b2_circle_shape.cpp
        collision/b2_collide_circle.cpp collision/b2_collide_edge.cpp
        collision/b2_collide_polygon.cpp collision/b2_collision.cpp collision/b2_distance.cpp
        collision/b2_dynamic_tree.cpp collision/b2_edge_shape.cpp collision/b2_polygon_shape.cpp
        collision/b2_time_of_impact.cpp
        common/b2_block_allocator.cpp common/b2_draw.cpp common/b2_math.cpp
        common/b2_settings.cpp common/b2_stack_allocator.cpp common/b2_timer.cpp
        dynamics/b2_body.cpp dynamics/b2_chain_circle_contact.cpp
        dynamics/b2_chain_polygon_contact.cpp dynamics/b2_circle_contact.cpp
        dynamics/b2_contact.cpp dynamics/b2_contact_manager.cpp dynamics/b2_contact_solver.cpp
        dynamics/b2_distance_joint.cpp dynamics/b2_edge_circle_contact.cpp
        dynamics/b2_edge_polygon_contact.cpp dynamics/b2_fixture.cpp
        dynamics/b2_friction_joint.cpp dynamics/b2_gear_joint.cpp dynamics/b2_island.cpp
        dynamics/b2_joint.cpp dynamics/b2_motor_joint.cpp dynamics/b2_mouse_joint.cpp
        dynamics/b2_polygon_circle_contact.cpp dynamics/b2_polygon_contact.cpp
        dynamics/b2_prismatic_joint.cpp dynamics/b2_pulley_joint.cpp
        dynamics/b2_revolute_joint.cpp dynamics/b2_weld_joint.cpp dynamics/b2_wheel_joint.cpp
        dynamics/b2_world.cpp dynamics/b2_world_callbacks.cpp
        rope/b2_rope.cpp)
    target_sources(morvalen_box2d PRIVATE "${box2d_root}/src/${source}")
endforeach()
target_include_directories(morvalen_box2d SYSTEM PUBLIC "${box2d_root}/include")
target_include_directories(morvalen_box2d PRIVATE "${box2d_root}/src")
# Not ours to warn about.
target_compile_options(morvalen_box2d PRIVATE -w)
add_library(box2d::box2d ALIAS morvalen_box2d)
