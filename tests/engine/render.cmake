add_executable(engine_render_tests
    gl_renderer_test.cpp
    label_test.cpp
    particle_system_test.cpp
    sprite_test.cpp
    texture_atlas_test.cpp
    texture_cache_test.cpp
)
# The tests reach the engine's private decoders and parsers directly.
target_include_directories(engine_render_tests PRIVATE ${PROJECT_SOURCE_DIR}/engine/src)
target_link_libraries(engine_render_tests
    PRIVATE morvalen_gl_renderer morvalen_offscreen_gl PNG::PNG GTest::gtest_main)
morvalen_set_warnings(engine_render_tests)
gtest_discover_tests(engine_render_tests)
