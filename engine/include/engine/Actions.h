#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/ActionWrapper.h"
#include "engine/Types.h"

namespace engine {

// Every factory returns an autoreleased action. Durations are seconds, positions points,
// angles clockwise degrees.

class MoveTo : public FiniteTimeAction {
  public:
    static MoveTo* create(float duration, Point position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

  protected:
    MoveTo(float duration, Point end) : FiniteTimeAction(duration), end_(end) {}
    Point start_;
    Point end_;
};

class MoveBy : public MoveTo {
  public:
    static MoveBy* create(float duration, Point delta);
    void startWithTarget(Node* target) override;
    Action* clone() const override;

  private:
    MoveBy(float duration, Point delta) : MoveTo(duration, delta), delta_(delta) {}
    Point delta_;
};

class ScaleTo : public FiniteTimeAction {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

  protected:
    ScaleTo(float duration, float sx, float sy)
        : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor);
    void startWithTarget(Node* target) override;
    Action* clone() const override;

  private:
    ScaleBy(float duration, float f) : ScaleTo(duration, f, f), factor_(f) {}
    float factor_;
};

/// Turns the shorter way round to the angle.
class RotateTo : public FiniteTimeAction {
  public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

  protected:
    RotateTo(float duration, float angle) : FiniteTimeAction(duration), end_(angle) {}
    float start_ = 0, end_;
    float turn_ = 0;  ///< degrees to turn in all
};

class RotateBy : public RotateTo {
  public:
    static RotateBy* create(float duration, float delta);
    void startWithTarget(Node* target) override;
    Action* clone() const override;

  private:
    RotateBy(float duration, float delta) : RotateTo(duration, delta), delta_(delta) {}
    float delta_;
};

/// Fades the node's opacity to a value (FadeIn to 255, FadeOut to 0).
class FadeTo : public FiniteTimeAction {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

  protected:
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}
    uint8_t start_ = 255, end_;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    Action* clone() const override;

  private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    Action* clone() const override;

  private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public FiniteTimeAction {
  public:
    static DelayTime* create(float duration);
    void update(float) override {}
    Action* clone() const override;

  private:
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
};

/// Calls a function once (an instant action).
class CallFunc : public FiniteTimeAction {
  public:
    static CallFunc* create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

  private:
    explicit CallFunc(std::function<void()> f) : FiniteTimeAction(0), function_(std::move(f)) {}
    std::function<void()> function_;
    bool called_ = false;
};

/// Rate-curved progress: t^rate.
class EaseIn : public ActionWrapper<FiniteTimeAction, FiniteTimeAction> {
  public:
    static EaseIn* create(FiniteTimeAction* inner, float rate);
    void update(float t) override;
    Action* clone() const override;

  private:
    EaseIn(FiniteTimeAction* inner, float rate);
    float rate_;
};

/// Runs actions one after another. Time left over when one ends goes to the next within the
/// same frame, so instant actions between timed ones run at the right moment, in order.
class Sequence : public FiniteTimeAction {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

  private:
    explicit Sequence(std::vector<FiniteTimeAction*> actions);
    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> ends_;  ///< cumulative end times
    int current_ = -1;         ///< running child; the child count once all have ended
};

/// Runs actions together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

  private:
    explicit Spawn(std::vector<FiniteTimeAction*> actions);
    std::vector<FiniteTimeAction*> actions_;
    std::vector<char> ended_;  ///< per child: has received its last update
};

/// Repeats an action for ever, carrying over the time beyond each run.
class RepeatForever : public ActionWrapper<Action, FiniteTimeAction> {
  public:
    static RepeatForever* create(FiniteTimeAction* inner);
    void step(float dt) override;
    bool isDone() const override { return false; }
    Action* clone() const override;

  private:
    explicit RepeatForever(FiniteTimeAction* inner) : ActionWrapper(inner) {}
};

/// Runs an action at a multiple of normal speed.
class Speed : public ActionWrapper<Action, Action> {
  public:
    static Speed* create(Action* inner, float speed);
    void step(float dt) override;
    bool isDone() const override;
    Action* clone() const override;

  private:
    Speed(Action* inner, float speed);
    float speed_;
};

}  // namespace engine
