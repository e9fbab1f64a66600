/*
 * Generates the `create` function of each level class, and a table that maps a level number to its
 * factory, from the one level list in the header.
 */
#include "levels/particleLevels.h"

#define MORVALEN_LEVEL_FACTORY(number)                              \
    particleLevel##number* particleLevel##number::create() {        \
        return engine::createAutoreleased<particleLevel##number>(); \
    }
MORVALEN_LEVELS(MORVALEN_LEVEL_FACTORY, MORVALEN_LEVEL_FACTORY)
#undef MORVALEN_LEVEL_FACTORY

mainSceneLayer* createLevelLayer(int level) {
    using Factory = mainSceneLayer* (*)();
#define MORVALEN_LEVEL_ENTRY(number) \
    [] { return static_cast<mainSceneLayer*>(particleLevel##number::create()); },
    static const Factory kFactories[] = {
        MORVALEN_LEVELS(MORVALEN_LEVEL_ENTRY, MORVALEN_LEVEL_ENTRY)};
#undef MORVALEN_LEVEL_ENTRY
    // Level 1 is entry 0 and level 50 entry 49, so the list must stay in number order.
    if (level < 1 || level > static_cast<int>(std::size(kFactories)))
        return nullptr;
    return kFactories[level - 1]();
}
