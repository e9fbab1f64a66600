#pragma once

#include "engine/Action.h"

namespace engine {

/// What every action that runs another one shares: it holds one reference to the inner action
/// for its own life and passes start and stop on to it. `Base` is the kind of action the
/// wrapper is (`Action` or `FiniteTimeAction`), `Inner` the kind it runs.
template <class Base, class Inner>
class ActionWrapper : public Base {
  public:
    ~ActionWrapper() override { inner_->release(); }
    void startWithTarget(Node* target) override {
        Base::startWithTarget(target);
        inner_->startWithTarget(target);
    }
    void stop() override {
        inner_->stop();
        Base::stop();
    }

  protected:
    /// `inner` must not be null; `baseArgs` go to `Base`'s constructor.
    template <class... BaseArgs>
    explicit ActionWrapper(Inner* inner, BaseArgs... baseArgs) : Base(baseArgs...), inner_(inner) {
        inner_->retain();
    }

    Inner* inner_;
};

}  // namespace engine
