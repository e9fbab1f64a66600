/*
 * Creates the autoreleased backdrop layer through the engine's shared creation helper.
 */
#include "scene/mainSceneGround.h"

mainSceneGround* mainSceneGround::create() {
    return engine::createAutoreleased<mainSceneGround>();
}
