# Every level passed by the autopilot, in-process on the null renderer.
add_executable(level_proof_tests
    ${CMAKE_CURRENT_LIST_DIR}/level_proof_test.cpp
)
target_link_libraries(level_proof_tests PRIVATE morvalen_game morvalen_test_support
    GTest::gtest_main)
morvalen_set_warnings(level_proof_tests)
gtest_discover_tests(level_proof_tests PROPERTIES LABELS levels_proof)

# The built-in level data against the level table and the format every piece and module keeps.
add_executable(level_table_tests
    ${CMAKE_CURRENT_LIST_DIR}/level_table_test.cpp
)
target_link_libraries(level_table_tests PRIVATE morvalen_game GTest::gtest_main)
morvalen_set_warnings(level_table_tests)
gtest_discover_tests(level_table_tests)
