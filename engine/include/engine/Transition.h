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
    bool init(float duration, Scene* incoming, Color3B color);

    Scene* incomingScene() const { return incoming_; }
    float duration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer) override;
    void cleanup() override;

private:
    void step(float dt);
    void finish();

    Scene* incoming_ = nullptr;
    Scene* outgoing_ = nullptr;
    Color3B color_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace engine
