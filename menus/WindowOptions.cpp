/*
 * Keeps one program-wide pointer, null until a host sets it.
 */
#include "menus/WindowOptions.h"

namespace {

WindowOptions* hostOptions = nullptr;

}  // namespace

WindowOptions* windowOptions() {
    return hostOptions;
}

void setWindowOptions(WindowOptions* options) {
    hostOptions = options;
}
