/*
 * Registers the most recently constructed application as the process-wide instance and turns its
 * two start-up hooks into an exit code, 1 when either returns false.
 */
#include "engine/Application.h"

namespace engine {
namespace {

Application* sharedInstance = nullptr;

}  // namespace

Application* Application::sharedApplication() {
    return sharedInstance;
}

Application::Application() {
    sharedInstance = this;
}

Application::~Application() {
    if (sharedInstance == this)
        sharedInstance = nullptr;
}

int Application::run() {
    if (!initInstance())
        return 1;
    return applicationDidFinishLaunching() ? 0 : 1;
}

}  // namespace engine
