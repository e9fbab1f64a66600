#include "host/runner/RunnerHooks.h"

#include <map>

namespace {

// Built on first use, so registrars in other files may run in any order.
std::map<std::string, RunnerHook>& hooks() {
    static std::map<std::string, RunnerHook> registry;
    return registry;
}

}  // namespace

void registerRunnerHook(const std::string& flag, RunnerHook hook) {
    hooks()[flag] = std::move(hook);
}

const RunnerHook* findRunnerHook(const std::string& flag) {
    auto it = hooks().find(flag);
    return it == hooks().end() ? nullptr : &it->second;
}
