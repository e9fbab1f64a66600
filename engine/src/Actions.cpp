/*
 * Implements the actions that change a node over time and the ones that combine or pace other
 * actions. Those that move, scale, turn or fade a node record its state in startWithTarget and
 * blend from it in update as t runs from 0 to 1, so a start has to come before the updates.
 * Sequence and Spawn turn their own t back into seconds and give each child its own fraction,
 * while RepeatForever and Speed work on the seconds passed to step. Factories hand out
 * autoreleased objects, and Sequence and Spawn retain their children for as long as they live. A
 * clone is built from the settings and carries no progress.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Gives the creator's reference to the autorelease pool, which Director::mainLoop drains at the
// end of a frame. A caller who wants the action for longer must retain it.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Clones of finite actions stay finite; the cast only restores the static type.
FiniteTimeAction* cloneFinite(const FiniteTimeAction* action) {
    return static_cast<FiniteTimeAction*>(action->clone());
}

// Keeps the order of the actions and drops null entries, so the constructors can call each child
// unchecked. If nothing is left the result is empty, and the Sequence or Spawn has duration 0.
std::vector<FiniteTimeAction*> presentActions(std::initializer_list<FiniteTimeAction*> actions,
                                              const char* who) {
    std::vector<FiniteTimeAction*> present;
    for (FiniteTimeAction* a : actions) {
        if (a) {
            present.push_back(a);
        } else {
            log("%s: a missing action was left out", who);
        }
    }
    return present;
}

// At the end this returns the duration itself, not a rounded product, so the last child's end is
// met exactly.
double timeAt(float t, float duration) {
    return t >= 1 ? duration : double(t) * duration;
}

}  // namespace

MoveTo* MoveTo::create(float duration, Point position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_)
        target_->setPosition(start_ + (end_ - start_) * t);
}

Action* MoveTo::clone() const {
    return MoveTo::create(duration_, end_);
}

MoveBy* MoveBy::create(float duration, Point delta) {
    return autoreleased(new MoveBy(duration, delta));
}

// The end point is worked out at each start, from where the node is then. Run again, the action
// moves on by another delta_ instead of returning to the old end.
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    end_ = start_ + delta_;
}

Action* MoveBy::clone() const {
    return MoveBy::create(duration_, delta_);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_)
        return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

Action* ScaleTo::clone() const {
    return ScaleTo::create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return autoreleased(new ScaleBy(duration, factor));
}

// Each axis is multiplied on its own, so a stretched node keeps its proportions: scales 2 and 1
// with factor 1.5 end at 3 and 1.5.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factor_;
    endY_ = startY_ * factor_;
}

Action* ScaleBy::clone() const {
    return ScaleBy::create(duration_, factor_);
}

RotateTo* RotateTo::create(float duration, float angle) {
    return autoreleased(new RotateTo(duration, angle));
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
    // Picks the shorter way round, between -180 and 180 degrees. From 350 to 10 the difference of
    // -340 becomes a turn of 20, and the node finishes at 370, which looks the same as 10.
    turn_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t) {
    if (target_)
        target_->setRotation(start_ + turn_ * t);
}

Action* RotateTo::clone() const {
    return RotateTo::create(duration_, end_);
}

RotateBy* RotateBy::create(float duration, float delta) {
    return autoreleased(new RotateBy(duration, delta));
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
    // The delta is taken whole, without the reduction RotateTo makes, so 720 gives two full turns.
    turn_ = delta_;
}

Action* RotateBy::clone() const {
    return RotateBy::create(duration_, delta_);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_)
        return;
    const float value = float(start_) + (float(end_) - float(start_)) * t;
    // Rounds to the nearest step, so halfway from 255 to 0 gives 128. The clamp comes before the
    // cast because a t outside 0 to 1 could give a value that does not fit in eight bits.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

Action* FadeTo::clone() const {
    return FadeTo::create(duration_, end_);
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

Action* FadeIn::clone() const {
    return FadeIn::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

Action* FadeOut::clone() const {
    return FadeOut::create(duration_);
}

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

Action* DelayTime::clone() const {
    return DelayTime::create(duration_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Lets the function run once more on each new start, as under RepeatForever.
    called_ = false;
}

void CallFunc::update(float t) {
    if (called_)
        return;
    // Set before the call, so an update made from inside the function can not run it a second
    // time.
    called_ = true;
    if (function_)
        function_();
}

Action* CallFunc::clone() const {
    return CallFunc::create(function_);
}

EaseIn* EaseIn::create(FiniteTimeAction* inner, float rate) {
    // Must come before the constructor, which reads the inner action's duration.
    if (!inner) {
        log("EaseIn: no action to ease");
        return nullptr;
    }
    return autoreleased(new EaseIn(inner, rate));
}

EaseIn::EaseIn(FiniteTimeAction* inner, float rate)
    : ActionWrapper(inner, inner->getDuration()), rate_(rate) {}

void EaseIn::update(float t) {
    // Bends time, not the value: with rate 2, half the time gives a quarter of the way. For a
    // positive rate 0 and 1 stay put, so the ends are unchanged.
    inner_->update(std::pow(t, rate_));
}

Action* EaseIn::clone() const {
    return EaseIn::create(cloneFinite(inner_), rate_);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased(new Sequence(presentActions(actions, "Sequence")));
}

Sequence::Sequence(std::vector<FiniteTimeAction*> actions)
    : FiniteTimeAction(0), actions_(std::move(actions)) {
    float total = 0;
    for (FiniteTimeAction* a : actions_) {
        a->retain();
        total += a->getDuration();
        // Running totals: children of 1, 0.5 and 2 seconds end at 1, 1.5 and 3.5. A child's
        // beginning is the entry before its own.
        ends_.push_back(total);
    }
    duration_ = total;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_)
        a->release();
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // No child is started yet; the first update does that. Later children start only when their
    // turn comes, so each reads the node as the one before left it.
    current_ = -1;
}

void Sequence::stop() {
    // Only the child in progress needs stopping, since update has already stopped the finished
    // ones.
    if (current_ >= 0 && current_ < int(actions_.size()))
        actions_[current_]->stop();
    FiniteTimeAction::stop();
}

void Sequence::update(float t) {
    const int n = int(actions_.size());
    if (n == 0 || current_ >= n || !target_)
        return;
    const double time = timeAt(t, duration_);
    if (current_ < 0) {
        current_ = 0;
        actions_[0]->startWithTarget(target_);
    }
    // One long frame may finish several children. With children of 1 and 2 seconds, t = 0.5 means
    // 1.5 seconds: the first is completed and the second gets (1.5 - 1) / 2 = 0.25.
    while (current_ < n) {
        FiniteTimeAction* child = actions_[current_];
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        // Once t reaches 1 every remaining child is completed, whatever rounding did to the times.
        if (t < 1 && time < end - kTimeTolerance) {
            const double span = end - begin;
            child->update(span > 0 ? float(std::clamp((time - begin) / span, 0.0, 1.0)) : 1.0f);
            return;
        }
        // A frame seldom falls exactly on the end, so the child is brought to its final state
        // before it is stopped.
        child->update(1);
        child->stop();
        // The next child starts where this one ended, within the same frame.
        if (++current_ < n)
            actions_[current_]->startWithTarget(target_);
    }
}

Action* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteTimeAction* a : actions_)
        copies.push_back(cloneFinite(a));
    // The constructor retains the copies, which so far belong only to the pool.
    return autoreleased(new Sequence(std::move(copies)));
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased(new Spawn(presentActions(actions, "Spawn")));
}

// ended_ takes its size from the member, as the parameter has been moved from by then; actions_
// must therefore stay declared before ended_.
Spawn::Spawn(std::vector<FiniteTimeAction*> actions)
    : FiniteTimeAction(0), actions_(std::move(actions)), ended_(actions_.size(), 0) {
    for (FiniteTimeAction* a : actions_) {
        a->retain();
        duration_ = std::max(duration_, a->getDuration());
    }
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_)
        a->release();
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        ended_[i] = 0;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!ended_[i])
            actions_[i]->stop();
    }
    FiniteTimeAction::stop();
}

void Spawn::update(float t) {
    const double time = timeAt(t, duration_);
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (ended_[i])
            continue;
        FiniteTimeAction* a = actions_[i];
        const double d = a->getDuration();
        if (t >= 1 || time >= d - kTimeTolerance) {
            // Marked before the last update, so if that update leads to stop(), this child is not
            // stopped twice.
            ended_[i] = 1;
            a->update(1);
            a->stop();
        } else {
            // The division is sound because a child with no duration has already taken the branch
            // above.
            a->update(float(std::clamp(time / d, 0.0, 1.0)));
        }
    }
}

Action* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteTimeAction* a : actions_)
        copies.push_back(cloneFinite(a));
    return autoreleased(new Spawn(std::move(copies)));
}

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) {
    if (!inner) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    return autoreleased(new RepeatForever(inner));
}

void RepeatForever::step(float dt) {
    if (!target_)
        return;
    inner_->step(dt);
    // With a duration of 1 and 2.25 seconds elapsed, 1.25 go to a fresh run, and the loop
    // continues until a run is left unfinished.
    while (inner_->isDone()) {
        // Time past the end of one run belongs to the next, so the rhythm does not drift.
        const double over = inner_->elapsedSeconds() - inner_->getDuration();
        inner_->startWithTarget(target_);
        // An instant action repeated runs once a frame rather than for ever.
        if (inner_->getDuration() <= FiniteTimeAction::kTimeTolerance)
            break;
        inner_->step(float(std::max(0.0, over)));
    }
}

Action* RepeatForever::clone() const {
    return RepeatForever::create(cloneFinite(inner_));
}

Speed* Speed::create(Action* inner, float speed) {
    if (!inner) {
        log("Speed: no action to run");
        return nullptr;
    }
    return autoreleased(new Speed(inner, speed));
}

Speed::Speed(Action* inner, float speed) : ActionWrapper(inner), speed_(speed) {
    // Written as a negation so that NaN, which fails every comparison, is caught along with
    // negative speeds.
    if (!(speed >= 0)) {
        log("Speed: bad speed %f, using 0", double(speed));
        speed_ = 0;
    }
}

void Speed::step(float dt) {
    inner_->step(dt * speed_);
}

// A Speed has no length of its own, so it ends exactly when the inner action does.
bool Speed::isDone() const {
    return inner_->isDone();
}

Action* Speed::clone() const {
    return Speed::create(inner_->clone(), speed_);
}

}  // namespace engine
