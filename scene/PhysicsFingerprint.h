#pragma once

#include <cstdint>
#include <string>

class b2World;

/// A running 64-bit hash of how a physics world moves: after each step, every body's
/// position, angle and linear and angular velocity, bit for bit, in the world's own body
/// order (the order the bodies were made and destroyed in, never their addresses). Two runs
/// that give the same number stepped alike on every step, whatever the processor.
class PhysicsFingerprint {
  public:
    /// Folds in the state of `world` as its last step left it.
    void fold(const b2World& world);
    std::uint64_t value() const { return value_; }

    /// `value` as 16 lowercase hexadecimal digits.
    static std::string hex(std::uint64_t value);

  private:
    /// FNV-1a's 64-bit offset basis: the hash of nothing.
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};
