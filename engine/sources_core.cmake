target_sources(morvalen_engine PRIVATE
    src/Types.cpp
)
