/*
 * Folds the motion of the bodies in a Box2D world into a running FNV-1a hash and writes such a
 * hash as text. Each fold continues from the stored value, so the order of the steps matters too.
 */
#include "scene/PhysicsFingerprint.h"

#include <box2d/box2d.h>

#include <cstring>

namespace {

constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

/// FNV-1a over the float's bits, low byte first, so the hash is the same on any byte order.
std::uint64_t foldFloat(std::uint64_t hash, float value) {
    std::uint32_t bits;
    // Copying the raw bits makes even 0.0 and −0.0 hash differently.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        hash ^= (bits >> (8 * i)) & 0xFF;
        hash *= kFnvPrime;
    }
    return hash;
}

}  // namespace

void PhysicsFingerprint::fold(const b2World& world) {
    std::uint64_t hash = value_;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2& position = body->GetPosition();
        const b2Vec2& velocity = body->GetLinearVelocity();
        const float values[6] = {position.x, position.y, body->GetAngle(),
                                 velocity.x, velocity.y, body->GetAngularVelocity()};
        for (float value : values)
            hash = foldFloat(hash, value);
    }
    value_ = hash;
}

std::string PhysicsFingerprint::hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right: 0x2f puts f at index 15 and 2 at index 14, and the rest stay 0.
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}
