#pragma once
// The one seedable random source of the game. Deterministic across platforms:
// the generator (xoshiro256**) and both draws are our own code, not the
// standard library's implementation-defined distributions.
#include <cstdint>

namespace eng {

class Random final {
public:
    static void seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    // Uniform float in the closed range [min, max] (either order).
    [[nodiscard]] static float Range(float min, float max);
    // Uniform float in [0, 1].
    [[nodiscard]] static float value();
    [[nodiscard]] static uint64_t next();
};

} // namespace eng
