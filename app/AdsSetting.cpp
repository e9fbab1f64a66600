#include "app/AdsSetting.h"

#include "app/SwitchSetting.h"

bool adsSetting() {
    return switchSetting("ads", false);
}
