#include "host/headless/HeadlessHost.h"

#include <memory>

#include "app/SurfaceEntry.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLRendererFactory.h"
#include "engine/NullRenderer.h"
#include "engine/OffscreenGLContext.h"
#include "engine/Renderer.h"
#include "host/runner/RunSession.h"

namespace {

constexpr double frameSeconds = 1.0 / 60;

}  // namespace

int HeadlessHost::run() {
    const RunOptions& options = session_.options();
    // The log (in the report) repeats exactly from run to run: each frame's saves have their
    // line in its place, whenever storage finishes them.
    GameState::setSaveLineForEveryFrame(true);
    const int width = options.widthPixels;
    const int height = options.heightPixels;

    std::unique_ptr<engine::OffscreenGLContext> context;
    std::unique_ptr<engine::Renderer> renderer;
    if (options.graphics == RunOptions::Graphics::offscreen) {
        context = engine::OffscreenGLContext::create(width, height);
        if (!context)
            return 1;  // the context has logged why

        renderer = engine::createGLRenderer();
        session_.setSurfaceHandler([&] {
            context->recreate(renderer.get());
            surfaceInit(width, height);
        });
    } else {
        renderer = std::make_unique<engine::NullRenderer>();
    }
    // Calls to the audio engine and the host are recorded and go nowhere.
    engine::AudioEngine::shared().setBackend(nullptr);
    setHostBridgeBackend(nullptr);

    engine::Director* director = engine::Director::sharedDirector();
    director->setRenderer(renderer.get());
    surfaceInit(width, height);
    session_.started();

    long long frame = 0;
    while (!session_.done(frame)) {
        // From the frame number, not a running sum, so frame 180 starts at exactly 3 s.
        const double start = static_cast<double>(frame) * frameSeconds;
        session_.beforeFrame(frame, start);
        director->mainLoop(session_.frameTime(frameSeconds));
        if (context)
            context->finishFrame();
        session_.afterFrame(start, renderer.get());
        ++frame;
    }
    const int exitCode = session_.finish(frame);
    session_.setSurfaceHandler(nullptr);
    director->setRenderer(nullptr);
    return exitCode;
}
