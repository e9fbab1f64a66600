# The front-end screens: main menu, level select, garage shop and the more-games banner.
add_executable(screens_tests
    ${CMAKE_CURRENT_LIST_DIR}/ad_layer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/level_layer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_menu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/purchase_layer_test.cpp
)
target_include_directories(screens_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/overlays)
target_link_libraries(screens_tests PRIVATE morvalen_game morvalen_test_support GTest::gtest_main)
morvalen_set_warnings(screens_tests)
gtest_discover_tests(screens_tests)
