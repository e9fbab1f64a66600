// --autopilot: the autopilot drives every game scene the run comes to, with the touches and
// tilt a player's hand would give; "--autopilot keys" (the keyboard bot, an expert's hand),
// "average" (the same bot with an average person's hand) and "rhythm:ON,OFF,TILT" (a fixed
// beat) instead only press the desktop keys. A headless run without --frames lasts long
// enough for a whole level, its scoring and the result overlay.
// Report section "autopilot": which bot, what it was doing at the end and how long the
// loading took (the key players: their key changes); null when it is off.

#include <algorithm>
#include <memory>

#include "bots/Autopilot.h"
#include "bots/KeyboardBot.h"
#include "bots/RhythmPlayer.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "host/runner/KeyboardControls.h"
#include "host/runner/Report.h"
#include "host/runner/RunSeed.h"
#include "host/runner/RunnerFeatures.h"
#include "host/runner/RunningScreen.h"
#include "scene/LevelView.h"

namespace {

/// The longest clock (both time cards), the loading before it and the scoring and result
/// overlay after it, at 60 frames a second.
constexpr long long kLevelFrames = (90 + 30 + 60 + 30) * 60;

std::unique_ptr<Autopilot>& pilot() {
    static std::unique_ptr<Autopilot> instance;
    return instance;
}

/// A key player and the keys it presses, through the desktop's own controls.
struct KeyboardPlayer {
    std::unique_ptr<KeyPlayer> bot;
    const char* name = "keys";  ///< the report's name of the player
    KeyboardControls controls;
    DriveKeys held;
    /// Frames of the last key changes, a ring; the most changes seen within one second.
    long long changeFrames[16] = {};
    int changeCount = 0;
    int busiestSecond = 0;

    void press(const DriveKeys& keys, long long frame) {
        // Counted here, apart from the bot's own limit, so that the report shows what the
        // game was given.
        const int changed = (keys.right != held.right) + (keys.left != held.left) +
                            (keys.up != held.up) + (keys.down != held.down);
        for (int i = 0; i < changed; ++i) {
            changeFrames[changeCount++ % 16] = frame;
            int inSecond = 0;
            for (int k = 0; k < std::min(changeCount, 16); ++k)
                inSecond += frame - changeFrames[k] < 60;
            busiestSecond = std::max(busiestSecond, inSecond);
        }
        held = keys;
        // Lifts first, so that a pedal changed in one frame is let go before the other
        // goes down.
        if (!keys.right)
            controls.set(DriveKey::right, false);
        if (!keys.left)
            controls.set(DriveKey::left, false);
        controls.set(DriveKey::right, keys.right);
        controls.set(DriveKey::left, keys.left);
        controls.set(DriveKey::up, keys.up);
        controls.set(DriveKey::down, keys.down);
        controls.advance(engine::Director::sharedDirector()->getAnimationInterval());
    }
};

std::unique_ptr<KeyboardPlayer>& keyboardPlayer() {
    static std::unique_ptr<KeyboardPlayer> instance;
    return instance;
}

/// The attempt that takes input now; null on other screens and while a fade runs.
const LevelView* drivenLevel() {
    engine::Director* director = engine::Director::sharedDirector();
    if (director->hasEnded())
        return nullptr;
    engine::Scene* scene = director->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene))
        return nullptr;
    engine::Layer* layer = mainLayerOf(scene);
    const auto* level = dynamic_cast<const LevelView*>(layer);
    return level && layer->isRunning() ? level : nullptr;
}

void start(const RunOptions& options) {
    if (!options.keyPlayer.empty()) {
        auto player = std::make_unique<KeyboardPlayer>();
        if (options.keyPlayer == "rhythm") {
            RhythmPlayer::Pattern pattern;
            pattern.onSeconds = static_cast<float>(options.rhythmOn);
            pattern.offSeconds = static_cast<float>(options.rhythmOff);
            pattern.tilt = static_cast<RhythmPlayer::Tilt>(options.rhythmTilt);
            player->bot = std::make_unique<RhythmPlayer>(pattern);
            player->name = "rhythm";
        } else if (options.keyPlayer == "average") {
            // The reactions follow the run's seed but draw nothing from the game's numbers.
            player->bot =
                std::make_unique<KeyboardBot>(KeyboardBot::average(chooseRunSeed(options)));
            player->name = "average";
        } else {
            player->bot = std::make_unique<KeyboardBot>();
        }
        keyboardPlayer() = std::move(player);
    } else {
        pilot() = std::make_unique<Autopilot>();
    }
}

void beforeFrame(const RunOptions&, long long frame) {
    if (KeyboardPlayer* player = keyboardPlayer().get()) {
        const LevelView* level = drivenLevel();
        player->press(level ? player->bot->update(level->snapshot()) : player->bot->release(),
                      frame);
        return;
    }
    if (!pilot())
        return;
    if (const LevelView* level = drivenLevel()) {
        pilot()->update(level->snapshot());
    } else {
        pilot()->release();
    }
}

const char* phaseName(Autopilot::Phase phase) {
    switch (phase) {
        case Autopilot::Phase::loading:
            return "loading";
        case Autopilot::Phase::driving:
            return "driving";
        case Autopilot::Phase::finished:
            return "finished";
    }
    return "?";
}

void writeAutopilot(JsonWriter& json) {
    if (KeyboardPlayer* player = keyboardPlayer().get()) {
        json.beginObject();
        json.member("bot", player->name);
        json.member("keyChanges", player->changeCount);
        json.member("busiestSecond", player->busiestSecond);
        json.endObject();
        return;
    }
    if (!pilot()) {
        json.null();
        return;
    }
    json.beginObject();
    json.member("bot", "autopilot");
    json.member("phase", phaseName(pilot()->phase()));
    json.member("loadingFrames", pilot()->loadingFrames());
    json.endObject();
}

}  // namespace

RunnerFeatures autopilotFlags() {
    RunnerHook hook;
    hook.flag = "--autopilot";
    hook.started = &start;
    hook.beforeFrame = &beforeFrame;
    hook.headlessFrames = kLevelFrames;
    return {{hook}, {{"autopilot", &writeAutopilot}}};
}
