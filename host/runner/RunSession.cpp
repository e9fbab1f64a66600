#include "host/runner/RunSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/LanguageSetting.h"
#include "app/StartupAssets.h"
#include "app/SurfaceEntry.h"
#include "data/Edition.h"
#include "data/GameState.h"
#include "data/ReplayStore.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "host/runner/AssetLocation.h"
#include "host/runner/DrawingReport.h"
#include "host/runner/HostInput.h"
#include "host/runner/LogEcho.h"
#include "host/runner/Report.h"
#include "host/runner/RunSeed.h"
#include "host/runner/RunnerFeatures.h"

namespace {

/// Frames a headless run without --frames lasts at least: ten seconds of play.
constexpr long long defaultHeadlessFrames = 600;

/// An event or screenshot at `seconds` belongs to the first frame that starts at or after it;
/// the tolerance keeps whole-frame times on their frame.
bool isDue(double seconds, double frameStart) {
    return frameStart >= seconds - 1e-6;
}

}  // namespace

const std::vector<RunnerFeatures>& runnerFeatures() {
    // One group a file: a new group of flags is one more line here. The report's sections
    // follow in this order.
    static const std::vector<RunnerFeatures> groups = {
        autopilotFlags(), buttonsReport(), drawingReport(), gameSceneReport(),
        levelFlags(),     replayFlags(),   screenFlags(),   seedReport(),
    };
    return groups;
}

const RunnerHook* findRunnerHook(const std::string& flag) {
    for (const RunnerFeatures& group : runnerFeatures()) {
        for (const RunnerHook& hook : group.hooks) {
            if (hook.flag == flag)
                return &hook;
        }
    }
    return nullptr;
}

RunSession::RunSession(RunOptions options, std::vector<ScriptEvent> script)
    : options_(std::move(options)),
      script_(std::move(script)),
      screenshotTaken_(options_.screenshots.size(), false) {
    if (options_.frames) {
        limit_ = *options_.frames;
    } else if (options_.headless) {
        // Long enough for every event (a tap's lift one frame later) and screenshot.
        limit_ = defaultHeadlessFrames;
        for (const std::string& feature : options_.features) {
            if (const RunnerHook* hook = findRunnerHook(feature))
                limit_ = std::max(limit_, hook->headlessFrames);
        }
        for (const ScriptEvent& event : script_)
            limit_ = std::max(limit_, frameForSeconds(event.seconds) + 2);
        for (const ScreenshotRequest& shot : options_.screenshots)
            limit_ = std::max(limit_, frameForSeconds(shot.seconds) + 1);
    }
}

void RunSession::started() {
    for (const std::string& feature : options_.features) {
        const RunnerHook* hook = findRunnerHook(feature);
        if (hook && hook->started)
            hook->started(options_);
    }
}

void RunSession::beforeFrame(long long frame, double time) {
    if (tapUpFrame_ == frame) {
        hostInput::touchUp(scriptTouchId, fingerPixels_);
        fingerDown_ = false;
        tapUpFrame_ = -1;
    }
    while (nextEvent_ < script_.size() && isDue(script_[nextEvent_].seconds, time)) {
        const ScriptEvent& event = script_[nextEvent_++];
        play(event);
        if (event.kind == ScriptEvent::Kind::tap)
            tapUpFrame_ = frame + 1;
    }
    if (tilt_ != 0)
        hostInput::tilt(tilt_);
    for (const std::string& feature : options_.features) {
        const RunnerHook* hook = findRunnerHook(feature);
        if (hook && hook->beforeFrame)
            hook->beforeFrame(options_, frame);
    }
}

double RunSession::frameTime(double hostSeconds) const {
    for (const std::string& feature : options_.features) {
        const RunnerHook* hook = findRunnerHook(feature);
        if (hook && hook->frameTime) {
            if (std::optional<double> seconds = hook->frameTime(options_))
                return *seconds;
        }
    }
    return hostSeconds;
}

void RunSession::play(const ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    engine::Application* application = engine::Application::sharedApplication();
    const engine::Point pixels =
        engine::GLView::sharedOpenGLView()->pointsToPixels(engine::Point(event.x, event.y));
    switch (event.kind) {
        case Kind::down:
        case Kind::tap:
            // A second finger is not something a script can hold: the one finger moves.
            if (fingerDown_) {
                hostInput::touchMove(scriptTouchId, pixels);
            } else {
                hostInput::touchDown(scriptTouchId, pixels);
            }
            fingerDown_ = true;
            fingerPixels_ = pixels;
            break;
        case Kind::move:
            if (!fingerDown_) {
                engine::log("script line %d: move without a finger down; ignored", event.line);
                break;
            }
            hostInput::touchMove(scriptTouchId, pixels);
            fingerPixels_ = pixels;
            break;
        case Kind::up:
            if (fingerDown_)
                hostInput::touchUp(scriptTouchId, fingerPixels_);
            fingerDown_ = false;
            tapUpFrame_ = -1;
            break;
        case Kind::back:
            hostInput::backKey();
            break;
        case Kind::tilt:
            setTilt(event.x);
            break;
        case Kind::background:
            if (application)
                application->applicationDidEnterBackground();
            break;
        case Kind::foreground:
            if (application)
                application->applicationWillEnterForeground();
            break;
        case Kind::surface:
            surfaceLost();
            break;
    }
}

void RunSession::surfaceLost() {
    if (surfaceHandler_) {
        surfaceHandler_();
    } else {
        surfaceInit(options_.widthPixels, options_.heightPixels);
    }
}

void RunSession::setTilt(double x) {
    tilt_ = x;
    if (x == 0)
        hostInput::tilt(0);
}

void RunSession::afterFrame(double time, engine::Renderer* renderer) {
    if (renderer)
        recordDrawnFrame(*renderer);
    for (size_t i = 0; i < options_.screenshots.size(); ++i) {
        const ScreenshotRequest& shot = options_.screenshots[i];
        if (screenshotTaken_[i] || !isDue(shot.seconds, time))
            continue;
        screenshotTaken_[i] = true;
        if (renderer && renderer->saveScreenshot(shot.path)) {
            engine::log("screenshot %s", shot.path.c_str());
        } else {
            engine::logFailure("can not write screenshot %s", shot.path.c_str());
            failed_ = true;
        }
    }
}

bool RunSession::done(long long framesRun) const {
    return engine::Director::sharedDirector()->hasEnded() || (limit_ >= 0 && framesRun >= limit_);
}

int RunSession::finish(long long framesRun) {
    // A run that ended early (the game quit, the window closed) did not give what was asked.
    for (size_t i = 0; i < options_.screenshots.size(); ++i) {
        if (!screenshotTaken_[i]) {
            engine::log("can not write screenshot %s: the run ended before %g s",
                        options_.screenshots[i].path.c_str(), options_.screenshots[i].seconds);
            failed_ = true;
        }
    }
    // The report shows the profile and its log lines as they are on disk.
    GameState::flushSaves();
    ReplayStore::flushShared();
    for (const std::string& feature : options_.features) {
        const RunnerHook* hook = findRunnerHook(feature);
        if (hook && hook->succeeded && !hook->succeeded(options_))
            failed_ = true;
    }
    if (!options_.reportFile.empty() && !writeReport(options_.reportFile, framesRun))
        failed_ = true;
    engine::Director* director = engine::Director::sharedDirector();
    if (!director->hasEnded())
        director->end();
    // The ended director takes the scene down in one more frame; the screens' destructors
    // run there, while the renderer and its context still live.
    director->mainLoop(0);
    // The cache would keep its textures to the end of the process; let them go while the
    // renderer can still free their GL side, so that nothing is left over at exit.
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    return failed_ ? 1 : 0;
}

RunPreparation prepareRun(const RunOptions& given) {
    RunOptions options = given;
    RunPreparation preparation;
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "morvalen: %s\n", message.c_str());
        preparation.exitCode = 2;
        return std::move(preparation);
    };
    engine::setLogEcho(logEchoWanted(options, std::getenv("MORVALEN_LOG")));

    for (const RunnerFeatures& group : runnerFeatures()) {
        for (const auto& [name, writer] : group.reportSections)
            registerReportSection(name, writer);
    }

    std::vector<ScriptEvent> events;
    if (!options.scriptFile.empty()) {
        std::vector<unsigned char> bytes;
        if (!engine::FileUtils::shared().readFile(options.scriptFile, bytes))
            return fail("can not read script " + options.scriptFile);
        ScriptParseResult script = parseScript(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!script.ok()) {
            return fail(options.scriptFile + " line " + std::to_string(script.errorLine) + ": " +
                        script.error);
        }
        events = std::move(script.events);
    }

    for (const std::string& feature : options.features) {
        if (const RunnerHook* hook = findRunnerHook(feature); hook && hook->configure)
            hook->configure(options);
    }
    for (const std::string& feature : options.features) {
        const RunnerHook* hook = findRunnerHook(feature);
        if (!hook)
            return fail(feature + " is not available in this build");
        if (hook->validate) {
            if (std::string problem = hook->validate(options); !problem.empty())
                return fail(problem);
        }
    }

    if (!options.assetsDir.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(options.assetsDir, error))
            return fail("--assets: no folder " + options.assetsDir);
        engine::FileUtils::shared().setAssetDirectory(options.assetsDir);
    } else {
        const std::string executable = runningExecutablePath();
        const std::string beside = assetDirectoryBeside(executable);
        engine::FileUtils& files = engine::FileUtils::shared();
        if (!beside.empty()) {
            files.setDefaultAssetDirectory(beside);
        } else if (files.assetDirectory() == ".") {
            // Not fatal: the player may have started it in the asset folder.
            engine::logFailure("no assets beside %s; looking in the working folder (see --assets)",
                               executable.c_str());
        }
    }
    // Before the first screen is made: the desktop's screens differ from the phone's.
    setEdition(options.edition.empty() ? (options.headless ? Edition::phone : Edition::desktop)
                                       : parseEdition(options.edition).value_or(Edition::phone));
    // Before the first screen draws a caption.
    setLanguage(options.language.empty() ? languageSetting()
                                         : parseLanguage(options.language).value_or(Language::zh));
    // Before anything reads the profile, which the first screens do.
    if (!options.dataDir.empty())
        engine::FileUtils::shared().setWritablePath(options.dataDir);
    // Before anything draws a random number.
    seedRun(options);

    for (const std::string& feature : options.features) {
        const RunnerHook* hook = findRunnerHook(feature);
        if (hook->replaceRun) {
            preparation.exitCode = hook->replaceRun(options);
            return preparation;
        }
    }
    // Without these the game runs on a black screen, which says nothing about why.
    if (const std::vector<std::string> missing = missingStartupAssets(); !missing.empty()) {
        std::string names;
        for (const std::string& name : missing) {
            if (!names.empty())
                names += " and ";
            names += name;
        }
        std::fprintf(
            stderr,
            "morvalen: the asset folder %s lacks %s, which the game can not start without\n",
            engine::FileUtils::shared().assetDirectory().c_str(), names.c_str());
        preparation.exitCode = 1;
        return preparation;
    }
    preparation.session = std::make_unique<RunSession>(options, std::move(events));
    return preparation;
}
