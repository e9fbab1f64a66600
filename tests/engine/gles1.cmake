# The ES 1.1 renderer beside the desktop one, both offscreen: an executable of its own, as it
# links GLESv1_CM besides GL.
add_executable(engine_gles1_tests gles1_renderer_test.cpp)
target_include_directories(engine_gles1_tests PRIVATE ${PROJECT_SOURCE_DIR}/engine/src)
target_compile_definitions(engine_gles1_tests
    PRIVATE MORVALEN_TEST_FONT="${PROJECT_SOURCE_DIR}/assets/Moire.ttf")
target_link_libraries(engine_gles1_tests
    PRIVATE morvalen_gles1_renderer morvalen_gl_renderer morvalen_offscreen_gl GTest::gtest_main)
morvalen_set_warnings(engine_gles1_tests)
if(MORVALEN_SANITIZE)
    # With the desktop and the ES driver loaded, LeakSanitizer's tracer crashes at exit while
    # walking their dynamic thread-local storage; leaks are still looked for everywhere else.
    gtest_discover_tests(engine_gles1_tests
        PROPERTIES ENVIRONMENT "LSAN_OPTIONS=intercept_tls_get_addr=0")
else()
    gtest_discover_tests(engine_gles1_tests)
endif()
