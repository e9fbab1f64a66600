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

# The tour of every screen through the game executable itself, as a script would drive it.
add_executable(e2e_tour_test ${CMAKE_CURRENT_LIST_DIR}/e2e_tour_test.cpp)
target_compile_definitions(e2e_tour_test PRIVATE
    MORVALEN_EXECUTABLE="$<TARGET_FILE:morvalen>"
    TOUR_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/e2e_tour.script")
target_link_libraries(e2e_tour_test PRIVATE morvalen_game GTest::gtest_main)
add_dependencies(e2e_tour_test morvalen)
morvalen_set_warnings(e2e_tour_test)
gtest_discover_tests(e2e_tour_test)
