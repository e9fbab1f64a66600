# The fifty level classes built through the game layer.
add_executable(level_classes_tests
    ${CMAKE_CURRENT_LIST_DIR}/level_classes_test.cpp
)
target_include_directories(level_classes_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/scene)
target_link_libraries(level_classes_tests PRIVATE morvalen_game morvalen_test_support
    GTest::gtest_main)
morvalen_set_warnings(level_classes_tests)
gtest_discover_tests(level_classes_tests)
