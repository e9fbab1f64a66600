#pragma once

#include <memory>

#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace engine {

class ActionManager;
class GLView;
class Node;
class Renderer;
class Scene;
class TouchDispatcher;

/// Runs the frames: applies a pending scene change, runs schedules and actions (unless
/// paused), draws the running scene and drains the autorelease pool. Scene changes asked
/// for during a frame take effect at the start of the next one; a fade that runs out hands
/// its scene over at the end of that frame's updates, before drawing.
class Director {
  public:
    static Director* sharedDirector();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    /// Window size in points.
    Size getWinSize() const;
    /// Window size in pixels.
    Size getWinSizeInPixels() const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    /// The scene that the next frame will show (the running one when none is pending).
    Scene* getNextScene() const;
    /// Shows `scene` from the next frame on and keeps the running scene aside as it is: it
    /// leaves the screen, so none of its schedules, actions or input run, but nothing of it
    /// is cleaned up. False (nothing changes) for null, while a scene is kept already or
    /// while another change is pending.
    bool pushScene(Scene* scene);
    /// Puts the kept scene back from the next frame on, where it left off; the scene on show
    /// is cleaned up and let go (a push still pending is called off). False when no scene is
    /// kept.
    bool popScene();
    /// True from `pushScene` until `popScene` or a `replaceScene`, which lets the kept scene
    /// go as well.
    bool hasKeptScene() const { return keptScene_ != nullptr || change_ == Change::push; }

    /// Stops schedules, actions and input; drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    /// Ends the director: the scene is removed and cleaned up at the next frame (so the
    /// handler that asked can return first); the host then stops.
    void end();
    bool hasEnded() const { return ended_; }

    /// How long the back key stays off after a new screen appears, in seconds of running
    /// frames (a paused director's frames do not count): from the frame a scene is put on (a
    /// fade's scene from the fade's start, not again when the fade hands it over), or from
    /// `holdBackKey`. 0 (the default, and again after `purge`) leaves it on.
    void setBackKeyDelay(double seconds) { backKeyDelay_ = seconds; }
    double backKeyDelay() const { return backKeyDelay_; }
    /// Starts the back key's delay now, for a screen that appears without a change of scene
    /// (an overlay). Counted as an action run now would be: asked for during the frame's
    /// actions, from the next frame on.
    void holdBackKey();
    /// True while a change of scene waits or a fade runs: touches, menu presses and the back
    /// key then reach no screen, so a second change can not start behind the first.
    bool isChangingScreen() const;

    /// Host's pixel position (origin top-left) to GL points.
    Point convertToGL(Point uiPixels) const;

    /// One frame of dt seconds.
    void mainLoop(double dt);
    /// Called at the end of every frame, after drawing; `purge` keeps it. Null for none.
    using FrameEndHook = void (*)();
    void setFrameEndHook(FrameEndHook hook) { frameEndHook_ = hook; }
    long long frameCount() const { return frames_; }
    /// Seconds of the frame being run (the last one between frames), as `mainLoop` took it:
    /// what a replay must give again for the same schedules and actions.
    double frameTime() const { return frameTime_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }

    /// A node drawn over every scene, after it, on every frame (also while paused): a host's
    /// own captions. Retained until replaced or purged; it is never entered, so no schedule or
    /// action of its own runs.
    void setOverlay(Node* node);
    Node* getOverlay() const { return overlay_; }

    /// The renderer frames draw with (not owned); null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    /// Resets the GL state frames expect (after the surface was re-created).
    void setGLDefaultValues();

    // Input from the host, delivered between frames. Touch positions are host pixels. Input
    // that comes before the first frame puts on the scene that frame would show and goes to it.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    void handleAcceleration(const Acceleration& acceleration);
    void handleBackKey();

    /// Ends everything and forgets all state: tests start each case from a clean director.
    /// The view stays; the renderer is forgotten.
    void purge();

    Director();
    ~Director();

  private:
    /// What the pending scene change does with the running scene.
    enum class Change { replace, push, pop };

    void setNextScene();
    /// Puts on the pending scene when none has run yet (input before the first frame).
    void startFirstScene();
    /// Exits, cleans up and lets go of every scene, schedule, action and touch.
    void dropScenes();
    /// The scene that touches and the back key go to now, or null while they are off.
    Scene* inputScene() const;
    /// Counts the back key's delay down by one frame of `dt` seconds.
    void advanceBackKeyDelay(double dt);

    GLView* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Scene* keptScene_ = nullptr;  ///< retained; set aside by pushScene
    Change change_ = Change::replace;
    Node* overlay_ = nullptr;
    double animationInterval_ = 1.0 / 60;
    bool paused_ = false;
    bool ended_ = false;
    long long frames_ = 0;
    double frameTime_ = 0;
    double backKeyDelay_ = 0;
    /// Seconds the back key has been held off for; it is live again once they reach the delay.
    double backKeyHeldFor_ = 0;
    bool backKeyHeld_ = false;
    /// The held state of the kept scene, given back when it returns.
    double keptBackKeyHeldFor_ = 0;
    bool keptBackKeyHeld_ = false;
    FrameEndHook frameEndHook_ = nullptr;
    Scheduler scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
};

}  // namespace engine
