#pragma once
// Balances and counts are 32-bit: a change that would leave the range stops at
// its limit instead of wrapping round to the other sign.
#include <cstdint>
#include <limits>

namespace game {

[[nodiscard]] constexpr int saturate(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}
[[nodiscard]] constexpr int saturatingAdd(int a, int b) { return saturate(static_cast<int64_t>(a) + b); }
[[nodiscard]] constexpr int saturatingSub(int a, int b) { return saturate(static_cast<int64_t>(a) - b); }

} // namespace game
