# The fifty level classes built through the game layer.
add_executable(level_classes_tests
    ${CMAKE_CURRENT_LIST_DIR}/level_classes_test.cpp
)
target_include_directories(level_classes_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/scene)
target_link_libraries(level_classes_tests PRIVATE morvalen_game morvalen_test_support
    GTest::gtest_main)
morvalen_set_warnings(level_classes_tests)
gtest_discover_tests(level_classes_tests)

# The runner's level features, through the executable.
add_test(NAME dump_level_one COMMAND morvalen --dump-level 1)
set_tests_properties(dump_level_one PROPERTIES
    PASS_REGULAR_EXPRESSION "\"destinationX\": 10020,\n  \"hillPoints\": \\[\n    \\[0, 397\\.")
add_test(NAME level_flag_starts_the_game_scene
    COMMAND morvalen --headless --level 7 --frames 90 --report -)
set_tests_properties(level_flag_starts_the_game_scene PROPERTIES
    PASS_REGULAR_EXPRESSION "\"screen\": \"particleLevel7\".*\"game\": {\n    \"level\": 7,\n    \"clock\": 89,")
