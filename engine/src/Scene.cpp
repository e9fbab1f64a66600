/*
 * Makes autoreleased scene nodes that take the director's window size when they are initialised.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init())
        return false;
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

}  // namespace engine
