#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// The values of a particle description: an XML property list whose top dictionary pairs
/// <key> elements with <real>, <integer>, <string> or <true/>/<false/> values.
struct ParticlePlist {
    /// Largest particle count a description may ask for.
    static constexpr int kMaxParticles = 10000;

    /// Every numeric value by key (booleans as 1 and 0).
    std::map<std::string, double> numbers;
    int maxParticles = 0;
    std::string textureFileName;

    /// Parses the bytes of a description. Empty, with `error` set to the reason, when they
    /// are not XML, hold no dictionary, ask for no or too many particles or name no texture.
    static std::optional<ParticlePlist> parse(const unsigned char* data, size_t size,
                                              std::string& error);
    /// The value of `key`, or `fallback` when the description does not set it.
    double number(const char* key, double fallback) const;
    bool has(const char* key) const { return numbers.count(key) != 0; }
};

}  // namespace engine
