#pragma once

namespace engine {

/// The application delegate: the host starts it once the drawing surface exists and tells it
/// when the app leaves and regains the foreground. At most one lives at a time; it is owned by
/// whoever created it and reachable through `sharedApplication` while it lives.
class Application {
  public:
    /// The live application, or null before one is created.
    static Application* sharedApplication();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Platform set-up before launch; false stops `run`.
    virtual bool initInstance() { return true; }
    /// The game's start: binds the view, picks the frame rate, runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app lost the foreground.
    virtual void applicationDidEnterBackground() {}
    /// The app is about to regain the foreground.
    virtual void applicationWillEnterForeground() {}

    /// `initInstance`, then `applicationDidFinishLaunching`; 0 when both succeed, else 1.
    /// Frames are the host's business: it calls Director::mainLoop afterwards.
    int run();
};

}  // namespace engine
