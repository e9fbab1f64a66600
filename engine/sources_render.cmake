target_sources(morvalen_engine PRIVATE
)
