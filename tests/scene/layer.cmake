# The game layer's tests: a second executable beside the scene parts' tests.
add_executable(scene_layer_tests
    ${CMAKE_CURRENT_LIST_DIR}/step_accumulator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terrain_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_loop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scoring_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ground_objects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cargo_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/autopilot_road_map_test.cpp
)
target_include_directories(scene_layer_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(scene_layer_tests PRIVATE morvalen_game morvalen_test_support
    GTest::gtest_main)
morvalen_set_warnings(scene_layer_tests)
gtest_discover_tests(scene_layer_tests)
