/*
 * Replays a level's best run as a picture driven by level time alone. `init` has to succeed first:
 * it decodes the recorded poses and takes references to two textures. After that `showAt` chooses
 * a pose for a time and `draw` paints whichever pose was chosen last, so `pose_` is the only link
 * between the two.
 */
#include "scene/GhostTruck.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "scene/Truck.h"

namespace {

/// The corners (bl, br, tl, tr) of a picture of `size` centred on `centre`, turned by
/// `angle` counter-clockwise radians.
void turnedQuad(engine::Point centre, engine::Size size, float angle, engine::Point out[4]) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float hw = size.width * 0.5f;
    const float hh = size.height * 0.5f;
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0];
        const float y = corners[i][1];
        // Turn first, then move to the centre. For a 40 by 20 picture at a quarter turn, the
        // bottom right corner (20, -10) lands at centre + (10, 20).
        out[i] = engine::Point(centre.x + x * c - y * s, centre.y + x * s + y * c);
    }
}

}  // namespace

GhostTruck* GhostTruck::create(const Replay& best) {
    return engine::createAutoreleased<GhostTruck>(best);
}

GhostTruck::~GhostTruck() {
    engine::releaseAndClear(chassis_);
    engine::releaseAndClear(wheel_);
}

bool GhostTruck::init(const Replay& best) {
    if (!engine::Node::init())
        return false;
    // A decode can succeed and still give no poses, and `poses_.front()` below needs at least one.
    if (!decodePoses(best.poses.data(), best.poses.size(), best.poseCount, poses_) ||
        poses_.empty()) {
        engine::log("ghost: the best run has no poses");
        return false;
    }
    engine::TextureCache* cache = engine::TextureCache::sharedTextureCache();
    engine::Texture2D* chassis = cache->addImage(Truck::truckPicture(best.start.truck));
    engine::Texture2D* wheel = cache->addImage(Truck::wheelPicture(best.start.wheels));
    // Both pictures are checked before either is retained, so a failure here leaves both members
    // null.
    if (!chassis || !wheel)
        return false;
    engine::assignRetained(chassis_, chassis);
    engine::assignRetained(wheel_, wheel);
    for (int i = 0; i < replayFormat::splitCount; ++i)
        splits_[i] = best.splits[i];
    secondsLeft_ = best.outcome.secondsLeft;
    pose_ = poses_.front();
    return true;
}

void GhostTruck::showAt(float seconds) {
    pose_ = poseAt(poses_, seconds);
}

void GhostTruck::draw(engine::Renderer& renderer) {
    const engine::Color4B tint{255, 255, 255, alpha};
    engine::Point corners[4];
    turnedQuad(engine::Point(pose_.x, pose_.y), chassis_->getContentSize(), pose_.angle, corners);
    renderer.drawQuad(chassis_, corners, 0, 0, 1, 1, tint, engine::QuadBlend::alpha);
    // Both wheels share the picture, so the renderer batches them into one call.
    for (int w = 0; w < 2; ++w) {
        // Each wheel has its own recorded centre and angle, so neither is derived from the chassis
        // pose.
        turnedQuad(engine::Point(pose_.wheelX[w], pose_.wheelY[w]), wheel_->getContentSize(),
                   pose_.wheelAngle[w], corners);
        renderer.drawQuad(wheel_, corners, 0, 0, 1, 1, tint, engine::QuadBlend::alpha);
    }
}
