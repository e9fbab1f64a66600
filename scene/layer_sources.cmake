# The game layer and its builders.
target_sources(morvalen_game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/mainSceneLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mainSceneGround.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StepAccumulator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Terrain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Cargo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GroundObjects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Scoring.cpp
)
