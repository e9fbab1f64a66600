#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine_test {

/// A clean headless engine for each test: a purged director, a view of the chosen size, a
/// counting renderer, a private data folder, an empty log and audio record. Time moves only
/// through stepFrames; input helpers take logical points, as a finger on the screen would
/// give them after conversion. TearDown reports engine objects that outlive the test.
class EngineFixture : public ::testing::Test {
  protected:
    /// `design` is the logical window in points; `frame` the host surface in pixels
    /// (the design size when left empty).
    explicit EngineFixture(engine::Size design = {480, 320}, engine::Size frame = {});

    void SetUp() override;
    void TearDown() override;

    /// Runs `n` frames of `dt` seconds each.
    void stepFrames(int n, double dt = 1.0 / 60);

    void touchDown(engine::Point points, int id = 0);
    void touchMove(engine::Point points, int id = 0);
    void touchUp(engine::Point points, int id = 0);
    void touchCancel(engine::Point points, int id = 0);
    /// Finger down, one frame, finger up at the same place.
    void tap(engine::Point points, int id = 0);
    /// One accelerometer sample with `ax` g along x.
    void tilt(double ax);
    void backKey();

    engine::NullRenderer& renderer() { return renderer_; }
    /// The private data folder of this test, ending with '/'.
    const std::string& dataDir() const { return dataDir_; }
    engine::Size winSize() const { return design_; }

  private:
    using TouchHandler = void (engine::Director::*)(int, const int[], const float[], const float[]);
    void sendTouch(TouchHandler handler, engine::Point points, int id);
    engine::Point toPixels(engine::Point points) const;

    engine::Size design_;
    engine::Size frame_;
    engine::NullRenderer renderer_;
    TempDir dataFolder_{"morvalen-engine-test"};
    std::string dataDir_;
    int liveAtStart_ = 0;
};

/// The first node of type T in the subtree of `root`, itself included, depth first in
/// drawing order; null when there is none.
template <class T>
T* findNode(engine::Node* root) {
    if (!root)
        return nullptr;
    if (T* found = dynamic_cast<T*>(root))
        return found;
    for (engine::Node* child : root->getChildren()) {
        if (T* found = findNode<T>(child))
            return found;
    }
    return nullptr;
}

/// Every node of type T in the subtree of `root`, in drawing order.
template <class T>
std::vector<T*> collectNodes(engine::Node* root) {
    std::vector<T*> found;
    if (!root)
        return found;
    if (T* node = dynamic_cast<T*>(root))
        found.push_back(node);
    for (engine::Node* child : root->getChildren()) {
        std::vector<T*> below = collectNodes<T>(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

}  // namespace engine_test
