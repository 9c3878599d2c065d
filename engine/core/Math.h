/*
 * Provides plain float value types with component-wise arithmetic, plus angle factors and scalar
 * helpers. The arithmetic operators return new values and only the compound assignments change
 * their object. Interpolation does not clamp its factor, and equality is exact, so results of
 * rounding arithmetic rarely suit ==.
 */
#pragma once
// Small value types shared by the engine: vectors, colours and rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 final {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no zero check: dividing by 0 gives infinities or NaN, so callers must rule it out
    // where it can occur.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // A factor outside 0 to 1 extrapolates: from x = 0 to x = 10, t = 1.5 gives 15.
    [[nodiscard]] static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 final {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Lets a Vec2 be passed where a Vec3 is expected; z then becomes 0, so an existing depth must
    // be handed over explicitly.
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {} // NOLINT: implicit on purpose
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    [[nodiscard]] static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
};

// Defaults to opaque white, which leaves another colour unchanged when multiplied with it.
struct Color final {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    [[nodiscard]] constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is multiplied too, so two half-transparent colours give 0.5 * 0.5 = 0.25.
    [[nodiscard]] constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    [[nodiscard]] static Color lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBB or 0xRRGGBBAA
    [[nodiscard]] static constexpr Color hex(uint32_t rgb, float alpha = 1.0f) {
        // Reads the low 24 bits as red, green and blue, while opacity comes from the alpha
        // argument alone: 0xFF8000 gives 1, 128 / 255 (about 0.502) and 0.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Transparent black, so fading white towards it also darkens: halfway is 0.5 in all four
    // channels. Fading to withAlpha(0) keeps the hue.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: x, y is the lower-left corner in world/canvas units
// (y up), or the top-left corner in screen pixels (y down); the user says which.
struct Rect final {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    [[nodiscard]] constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    [[nodiscard]] constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

inline constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

[[nodiscard]] inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Pass t through clamp01 first when the result must stay between a and b.
[[nodiscard]] inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }

} // namespace eng
