/*
 * Looks up the `ads` switch, with off as the default.
 */
#include "app/AdsSetting.h"

#include "data/Settings.h"

bool adsSetting() {
    return Settings::file().switchValue("ads").value_or(false);
}
