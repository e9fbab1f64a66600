#pragma once

#include "levels/dataLevelLayer.h"

// The fifty level classes. Each is content only: its number picks its built-in data. Levels
// 1 to 15 have no terrain modules and keep the base `createModules`.

#define MORVALEN_LEVEL_CLASS(number, base)                                 \
    class particleLevel##number final : public base {                      \
      public:                                                              \
        particleLevel##number() : base(number) {}                          \
        /** Constructed and initialised, autoreleased; null on failure. */ \
        static particleLevel##number* create();                            \
    };

#define MORVALEN_LEVELS(plain, modular)                                                         \
    plain(1) plain(2) plain(3) plain(4) plain(5) plain(6) plain(7) plain(8) plain(9) plain(10)  \
        plain(11) plain(12) plain(13) plain(14) plain(15) modular(16) modular(17) modular(18)   \
            modular(19) modular(20) modular(21) modular(22) modular(23) modular(24) modular(25) \
                modular(26) modular(27) modular(28) modular(29) modular(30) modular(31)         \
                    modular(32) modular(33) modular(34) modular(35) modular(36) modular(37)     \
                        modular(38) modular(39) modular(40) modular(41) modular(42) modular(43) \
                            modular(44) modular(45) modular(46) modular(47) modular(48)         \
                                modular(49) modular(50)

#define MORVALEN_PLAIN_LEVEL(number) MORVALEN_LEVEL_CLASS(number, dataLevelLayer)
#define MORVALEN_MODULE_LEVEL(number) MORVALEN_LEVEL_CLASS(number, moduleLevelLayer)
MORVALEN_LEVELS(MORVALEN_PLAIN_LEVEL, MORVALEN_MODULE_LEVEL)
#undef MORVALEN_PLAIN_LEVEL
#undef MORVALEN_MODULE_LEVEL

/// The level class of `level` (1..50), made by its factory (autoreleased, not yet built);
/// null for any other number.
mainSceneLayer* createLevelLayer(int level);
