// --replay FILE: plays a replay back through the same input path as a player, then checks
// that the attempt plays as recorded: its outcome, poses, frames, split times and physics
// fingerprint. A file that is damaged, of another format version or
// made on level data that has changed since is refused before the run (exit code 2); any
// difference, or no result, fails the run (exit code 1) with one line saying what differed.
// Report section "replay": the file, the recorded and the played outcome, whether the
// playback matches, what differed and both fingerprints; null without --replay.

#include <cmath>
#include <memory>

#include "app/ViewAutoScale.h"
#include "data/ReplayFile.h"
#include "engine/Log.h"
#include "host/runner/ReplayPlayer.h"
#include "host/runner/Report.h"
#include "host/runner/RunnerFeatures.h"
#include "levels/LevelDigest.h"
#include "scene/PhysicsFingerprint.h"

namespace {

/// As long as an autopilot run of a level, so the two reports cover the same frames.
constexpr long long kLevelFrames = (90 + 30 + 60 + 30) * 60;

std::unique_ptr<ReplayPlayer>& player() {
    static std::unique_ptr<ReplayPlayer> instance;
    return instance;
}

/// What `configure` read, for `validate` and then `started`.
ReplayRead& loaded() {
    static ReplayRead read;
    return read;
}

/// The logical size (points) the game picks for a surface of `width` × `height` pixels, as
/// the surface entry does.
engine::Size logicalSize(int width, int height) {
    const engine::Size candidates[] = {designSize::wide, designSize::narrow};
    for (const engine::Size& size : candidates) {
        if ((size.width == width && size.height == height) ||
            (size.width == height && size.height == width)) {
            return engine::Size(static_cast<float>(width), static_cast<float>(height));
        }
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    engine::Size best = candidates[0];
    for (const engine::Size& size : candidates) {
        if (std::fabs(size.width / size.height - aspect) <
            std::fabs(best.width / best.height - aspect)) {
            best = size;
        }
    }
    return best;
}

/// Reads the file and, unless --size was given, plays it on a screen of its own logical
/// size: a surface of twice its points, as the default 1136x640 is for 568 x 320.
void configure(RunOptions& options) {
    loaded() = readReplayFile(options.replayFile);
    const ReplayStart& start = loaded().replay.start;
    if (!loaded().ok() || options.sizeGiven)
        return;
    const engine::Size size = logicalSize(2 * start.widthPoints, 2 * start.heightPoints);
    // A size the game never picks stays refused, against the default, by `validate`.
    if (std::lround(size.width) == start.widthPoints &&
        std::lround(size.height) == start.heightPoints) {
        options.widthPixels = 2 * start.widthPoints;
        options.heightPixels = 2 * start.heightPoints;
    }
}

std::string validate(const RunOptions& options) {
    const std::string& file = options.replayFile;
    if (options.level != 0 || options.autopilot || !options.screen.empty())
        return "--replay plays its own level: leave out --level, --autopilot and --screen";
    const ReplayRead& read = loaded();
    if (!read.ok())
        return "replay " + file + ": " + read.error;
    const ReplayStart& start = read.replay.start;
    if (levelDigest(start.level) != start.levelDigest) {
        return "replay " + file + ": level " + std::to_string(start.level) +
               " has changed since it was recorded";
    }
    const engine::Size size = logicalSize(options.widthPixels, options.heightPixels);
    if (std::lround(size.width) != start.widthPoints ||
        std::lround(size.height) != start.heightPoints) {
        return "replay " + file + ": recorded on a " + std::to_string(start.widthPoints) + "x" +
               std::to_string(start.heightPoints) + "-point screen, this run's is " +
               std::to_string(std::lround(size.width)) + "x" +
               std::to_string(std::lround(size.height)) + " (see --size)";
    }
    return "";
}

void start(const RunOptions&) {
    player() = std::make_unique<ReplayPlayer>(std::move(loaded().replay));
    const ReplayStart& replayStart = player()->replay().start;
    engine::log("replay: level %d, %u frames", replayStart.level, player()->replay().frames);
    player()->startLevel();
}

void beforeFrame(const RunOptions&, long long) {
    if (player())
        player()->beforeFrame();
}

std::optional<double> frameTime(const RunOptions&) {
    return player() ? player()->frameTime() : std::nullopt;
}

bool succeeded(const RunOptions&) {
    if (!player())
        return true;
    if (!player()->finished()) {
        engine::log("replay: the attempt did not reach its result");
        return false;
    }
    if (!player()->matches()) {
        engine::log("replay: played otherwise than recorded: %s", player()->difference().c_str());
        return false;
    }
    return true;
}

void writeOutcome(JsonWriter& json, const ReplayOutcome& outcome) {
    json.beginObject();
    json.member("levelResult", outcome.result);
    json.member("failReason", outcome.failReason);
    json.member("score", outcome.score);
    json.member("secondsLeft", outcome.secondsLeft);
    json.member("goodsDelivered", outcome.goodsDelivered);
    json.member("chassisX", static_cast<double>(outcome.chassisX));
    json.member("chassisY", static_cast<double>(outcome.chassisY));
    json.endObject();
}

/// 16 hex digits, or null when there is none (a version 2 file, a playback not ended).
void writeFingerprint(JsonWriter& json, const char* name,
                      const std::optional<std::uint64_t>& fingerprint) {
    json.key(name);
    if (fingerprint) {
        json.value(PhysicsFingerprint::hex(*fingerprint));
    } else {
        json.null();
    }
}

void writeReplay(JsonWriter& json) {
    if (!player()) {
        json.null();
        return;
    }
    const Replay& replay = player()->replay();
    json.beginObject();
    json.member("level", replay.start.level);
    json.member("gameVersion", replay.start.gameVersion);
    json.member("frames", static_cast<long long>(replay.frames));
    json.member("unevenFrames", player()->unevenFrames());
    json.key("recorded");
    writeOutcome(json, replay.outcome);
    json.key("played");
    if (player()->played()) {
        writeOutcome(json, *player()->played());
    } else {
        json.null();
    }
    json.member("matches", player()->matches());
    json.key("difference");
    if (player()->finished() && !player()->matches()) {
        json.value(player()->difference());
    } else {
        json.null();
    }
    writeFingerprint(json, "recordedFingerprint", replay.fingerprint);
    writeFingerprint(json, "playedFingerprint", player()->playedFingerprint());
    json.endObject();
}

}  // namespace

RunnerFeatures replayFlags() {
    RunnerHook hook;
    hook.flag = "--replay";
    hook.configure = &configure;
    hook.validate = &validate;
    hook.started = &start;
    hook.beforeFrame = &beforeFrame;
    hook.frameTime = &frameTime;
    hook.succeeded = &succeeded;
    hook.headlessFrames = kLevelFrames;
    return {{hook}, {{"replay", &writeReplay}}};
}
