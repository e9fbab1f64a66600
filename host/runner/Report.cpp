/*
 * Gathers the state of a run into one JSON object and writes it to a file or to stdout.
 * `writeReport` gets the text from `buildReport`, which passes a single `JsonWriter` through the
 * built-in writers in a fixed order and then through the registered sections. As they share that
 * writer, each must close every object and array it opens, or the members after it end up nested
 * in the wrong place. Sections have to be registered before the report is built to appear in it.
 */
#include "host/runner/Report.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "host/runner/OutputFile.h"
#include "host/runner/RunningScreen.h"
#include "host/runner/StandardOutput.h"

namespace {

// The list is made on first use, so a section can be registered at any time, even during static
// initialisation. A vector keeps the order of registration, which is the order in the report.
std::vector<std::pair<std::string, ReportSection>>& sections() {
    static std::vector<std::pair<std::string, ReportSection>> registry;
    return registry;
}

// These strings are part of the report's format, so renaming one changes what its readers see.
// With no default case a compiler can warn about a kind left out; "?" serves a value that matches
// no case.
const char* audioCallName(engine::AudioCall::Kind kind) {
    using Kind = engine::AudioCall::Kind;
    switch (kind) {
        case Kind::PlayMusic:
            return "playMusic";
        case Kind::StopMusic:
            return "stopMusic";
        case Kind::PauseMusic:
            return "pauseMusic";
        case Kind::ResumeMusic:
            return "resumeMusic";
        case Kind::PlayEffect:
            return "playEffect";
        case Kind::PreloadEffect:
            return "preloadEffect";
        case Kind::MusicVolume:
            return "musicVolume";
        case Kind::EffectsVolume:
            return "effectsVolume";
    }
    return "?";
}

const char* hostCallName(HostBridgeCall::Kind kind) {
    switch (kind) {
        case HostBridgeCall::Kind::hideAD:
            return "hideAD";
        case HostBridgeCall::Kind::showAD:
            return "showAD";
        case HostBridgeCall::Kind::openURL:
            return "openURL";
    }
    return "?";
}

void writeSize(JsonWriter& json, const char* name, engine::Size size) {
    json.key(name);
    json.beginObject();
    json.member("width", static_cast<double>(size.width));
    json.member("height", static_cast<double>(size.height));
    json.endObject();
}

// `mainLayerOf` and `className` run before the scene is tested, so both have to accept null.
// Without a scene "layers" is still written, as an empty array.
void writeScreen(JsonWriter& json) {
    engine::Scene* scene = shownScene();
    json.member("screen", className(mainLayerOf(scene)));
    json.key("layers");
    json.beginArray();
    if (scene) {
        for (engine::Node* child : scene->getChildren()) {
            // Children of the scene that are not layers are left out.
            if (dynamic_cast<engine::Layer*>(child))
                json.value(className(child));
        }
    }
    json.endArray();
}

void writeHostBridge(JsonWriter& json) {
    json.key("hostBridge");
    json.beginArray();
    for (const HostBridgeCall& call : hostBridgeCalls()) {
        json.beginObject();
        json.member("frame", call.frame);
        json.member("call", hostCallName(call.kind));
        if (call.kind == HostBridgeCall::Kind::openURL)
            json.member("url", call.url);
        json.endObject();
    }
    json.endArray();
}

void writeAudio(JsonWriter& json) {
    using Kind = engine::AudioCall::Kind;
    json.key("audio");
    json.beginArray();
    for (const engine::AudioCall& call : engine::AudioEngine::shared().calls()) {
        json.beginObject();
        json.member("frame", call.frame);
        json.member("call", audioCallName(call.kind));
        // The members depend on the kind: a playEffect entry has "file" and "loop", a
        // preloadEffect only "file", a musicVolume only "value", and a stopMusic nothing beyond
        // "frame" and "call".
        if (call.kind == Kind::PlayMusic || call.kind == Kind::PlayEffect) {
            json.member("file", call.file);
            json.member("loop", call.loop);
        } else if (call.kind == Kind::PreloadEffect) {
            json.member("file", call.file);
        } else if (call.kind == Kind::MusicVolume || call.kind == Kind::EffectsVolume) {
            json.member("value", static_cast<double>(call.value));
        }
        json.endObject();
    }
    json.endArray();
}

void writeLog(JsonWriter& json) {
    json.key("log");
    json.beginArray();
    for (const std::string& line : engine::logLines())
        json.value(line);
    json.endArray();
}

void writeSession(JsonWriter& json) {
    const GameManager* manager = GameManager::sharedGameManager();
    json.key("session");
    json.beginObject();
    json.member("currentLevel", manager->currentLevel);
    // The result and the fail reason go out as the numbers of their enumerators, so reordering
    // either enum changes the meaning of the report.
    json.member("levelResult", static_cast<int>(manager->levelResult));
    json.member("levelScore", manager->levelScore);
    json.member("failReason", static_cast<int>(manager->failReason));
    json.member("menuMusicOn", manager->menuMusicOn);
    json.endObject();
}

void writeProfile(JsonWriter& json) {
    const GameState* state = GameState::sharedGameState();
    json.key("profile");
    json.beginObject();
    json.member("coins", state->coins);
    json.key("scores");
    json.beginArray();
    for (int32_t score : state->scores)
        json.value(score);
    json.endArray();
    json.key("ownedProducts");
    json.beginArray();
    // Product numbers start at 1 and include `productCount`. The array lists the numbers owned,
    // not a flag for each: with only the first and third owned it is [1, 3].
    for (int n = 1; n <= profile::productCount; ++n) {
        if (state->havingProduct(n))
            json.value(n);
    }
    json.endArray();
    json.member("activeWheel", state->activeWheel);
    json.member("activeTruck", state->activeTruck);
    json.endObject();
}

}  // namespace

void registerReportSection(const std::string& name, ReportSection writer) {
    // A name registered again keeps its first place: "a", "b", then "a" gives "a" with the new
    // writer, then "b", and no key twice. Only registered names are compared, so a section must
    // not take a built-in one such as "log".
    for (auto& [existing, section] : sections()) {
        if (existing == name) {
            section = std::move(writer);
            return;
        }
    }
    sections().emplace_back(name, std::move(writer));
}

std::string buildReport(long long framesRun) {
    engine::Director* director = engine::Director::sharedDirector();
    JsonWriter json;
    json.beginObject();
    json.member("frames", framesRun);
    writeSize(json, "windowSize", director->getWinSize());
    writeSize(json, "framePixels", director->getWinSizeInPixels());
    writeScreen(json);
    json.member("paused", director->isPaused());
    json.member("ended", director->hasEnded());
    writeHostBridge(json);
    writeAudio(json);
    writeLog(json);
    // Last of the built-in ones: reading them makes the singletons if no screen has yet, and
    // that must not show up in the calls and lines above.
    writeSession(json);
    writeProfile(json);
    // The key is written here, so a section's writer must add exactly one value and no key of its
    // own around it.
    for (const auto& [name, writer] : sections()) {
        json.key(name);
        writer(json);
    }
    json.endObject();
    return json.str() + "\n";
}

bool writeReport(const std::string& path, long long framesRun) {
    // The text is complete before anything is written, so a failure logged below is not in the
    // report's own "log".
    const std::string text = buildReport(framesRun);
    if (path == "-") {
        if (writeToStandardOutput(text))
            return true;
        engine::logFailure("can not write report -");
        return false;
    }
    std::string error;
    if (!writeOutputFile(path, text, error)) {
        engine::logFailure("can not write report %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}
