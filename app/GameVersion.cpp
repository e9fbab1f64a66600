/*
 * Supplies the version string that launch hands to the replay store.
 */
#include "app/GameVersion.h"

const char* gameVersion() {
    return "morvalen 1.0.0";
}
