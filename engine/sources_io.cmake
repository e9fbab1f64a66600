target_sources(morvalen_engine PRIVATE
    src/AudioEngine.cpp
    src/FileUtils.cpp
    src/FrameCounter.cpp
    src/Log.cpp
)
