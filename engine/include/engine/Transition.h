#pragma once

#include "engine/Scene.h"

namespace engine {

/// Replaces the running scene through a colour: the old scene fades out to the colour in
/// the first half of `duration`, the new one fades in during the second half. The new scene
/// is entered (its schedules and actions run) when the transition starts; input is off
/// until it ends.
class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float duration, Scene* incoming, Color3B color = {0, 0, 0});
    TransitionFade();
    ~TransitionFade() override;
    using Scene::init;
    /// Fades from the scene running now; false when there is no incoming scene or it is
    /// the running one.
    bool init(float duration, Scene* incoming, Color3B color);

    Scene* incomingScene() const { return incoming_; }
    /// The scene that ran when the fade was made; held until the fade ends.
    Scene* outgoingScene() const { return outgoing_; }
    float duration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer) override;
    void cleanup() override;

  private:
    void step(float dt);
    void finish();
    /// True once the director runs the incoming scene in place of this fade.
    bool handedOver() const;

    Scene* incoming_ = nullptr;
    Scene* outgoing_ = nullptr;
    Color3B color_;
    float duration_ = 0;
    double elapsed_ = 0;  ///< seconds; double so that 72 frames make 1.2 s exactly enough
    bool finished_ = false;
};

}  // namespace engine
