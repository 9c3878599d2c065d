#pragma once
// Input state of the current frame. Backends (SDL or a test script) feed events
// between frames; "down" and "up" are true for the one frame in which they
// happened, "held" while the pointer or key stays down.
//
// Key names: "a".."z", "0".."9", "Space", "Return", "Escape", "Tab", "Backspace",
// "Left", "Right", "Up", "Down", "LeftAlt", "RightAlt", "LeftControl",
// "RightControl", "LeftShift", "RightShift", "F1".."F12"; a game controller's
// buttons as "PadA", "PadB", "PadX", "PadY", "PadStart", "PadBack", "PadUp",
// "PadDown", "PadLeft", "PadRight" (the left stick past its dead zone too).
//
// Touches come by finger id. The first finger on an empty screen is the
// pointer, as the mouse is. A second finger turns the touch into a pinch:
// the pointer's press is cancelled (no up, so no tap and no end of a drag
// that reads as a release), and until every finger is lifted the fingers
// only pinch. A third finger is not part of it.
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/Math.h"

namespace eng {

namespace detail {
struct InputState {
    bool pointerDown = false;
    bool pointerHeld = false;
    bool pointerUp = false;
    Vec2 pointer{};
    bool pointerCancelled = false;
    std::set<std::string> down, held, up;
    // Fingers down, by id, in screen pixels.
    std::map<std::int64_t, Vec2> touches;
    bool touchIsPointer = false; // the pointer is a finger, not the mouse
    std::int64_t pointerFinger = 0;
    bool pinching = false;
    bool pinchBegan = false;
    bool pinchEnded = false;
    std::int64_t pinchA = 0, pinchB = 0;
    float pinchScale = 1.0f; // this frame's factor of the fingers' spread
    Vec2 pinchCentre{};
    Vec2 pinchPan{};          // pixels the centre moved this frame, y down
    float pinchSpread = 0.0f; // the fingers' distance at the last move
};
} // namespace detail

class Input final {
public:
    // Pointer (mouse button 0 or the first touch), in screen pixels, y down.
    [[nodiscard]] static bool pointerDown() { return s.pointerDown; }
    [[nodiscard]] static bool pointerHeld() { return s.pointerHeld; }
    [[nodiscard]] static bool pointerUp() { return s.pointerUp; }
    [[nodiscard]] static Vec2 pointerPosition() { return s.pointer; }
    // The press was taken over by a second finger this frame: it ends with no
    // up, so no tap or click comes of it.
    [[nodiscard]] static bool pointerCancelled() { return s.pointerCancelled; }

    // Two fingers are down and pinch.
    [[nodiscard]] static bool pinching() { return s.pinching; }
    [[nodiscard]] static bool pinchBegan() { return s.pinchBegan; }
    [[nodiscard]] static bool pinchEnded() { return s.pinchEnded; }
    // How much the fingers spread apart this frame (2: twice as far apart; 1: no change).
    [[nodiscard]] static float pinchScale() { return s.pinchScale; }
    // The point between the two fingers, in screen pixels, y down.
    [[nodiscard]] static Vec2 pinchCentre() { return s.pinchCentre; }
    // How far that point moved this frame, in pixels, y down.
    [[nodiscard]] static Vec2 pinchPan() { return s.pinchPan; }
    [[nodiscard]] static std::size_t touchCount() { return s.touches.size(); }

    [[nodiscard]] static bool keyDown(const std::string& key) { return s.down.count(key) > 0; }
    [[nodiscard]] static bool key(const std::string& key) { return s.held.count(key) > 0; }
    [[nodiscard]] static bool keyUp(const std::string& key) { return s.up.count(key) > 0; }
    [[nodiscard]] static bool anyKeyDown() { return !s.down.empty(); }
    // Every key pressed in this frame (a page waiting for "any key" reads it).
    [[nodiscard]] static const std::set<std::string>& keysDown() { return s.down; }

    // Feeding (backends and tests).
    static void injectPointerMove(Vec2 screenPos) { s.pointer = screenPos; }
    static void injectPointerDown(Vec2 screenPos) {
        s.pointer = screenPos;
        if (!s.pointerHeld) s.pointerDown = true;
        s.pointerHeld = true;
    }
    static void injectPointerUp(Vec2 screenPos) {
        s.pointer = screenPos;
        if (s.pointerHeld) s.pointerUp = true;
        s.pointerHeld = false;
    }
    static void injectTouchDown(std::int64_t finger, Vec2 screenPos) {
        if (s.touches.count(finger) > 0) return;
        s.touches[finger] = screenPos;
        if (s.touches.size() == 1) {
            if (s.pointerHeld) return; // the mouse holds the pointer: the finger waits its turn
            s.touchIsPointer = true;
            s.pointerFinger = finger;
            injectPointerDown(screenPos);
            return;
        }
        if (s.touches.size() != 2 || s.pinching) return;
        // A second finger: the touch is a pinch, not a tap or a drag.
        if (s.touchIsPointer && s.pointerHeld) {
            if (s.pointerDown) s.pointerDown = false; // pressed and taken over in one frame: never a press
            else s.pointerCancelled = true;
            s.pointerHeld = false;
        }
        s.pinchA = s.touches.begin()->first;
        s.pinchB = std::next(s.touches.begin())->first;
        s.pinching = true;
        s.pinchBegan = true;
        s.pinchCentre = (s.touches[s.pinchA] + s.touches[s.pinchB]) * 0.5f;
        s.pinchSpread = spread();
    }
    static void injectTouchMove(std::int64_t finger, Vec2 screenPos) {
        auto it = s.touches.find(finger);
        if (it == s.touches.end()) return;
        it->second = screenPos;
        if (s.pinching && (finger == s.pinchA || finger == s.pinchB)) {
            const Vec2 centre = (s.touches[s.pinchA] + s.touches[s.pinchB]) * 0.5f;
            s.pinchPan = s.pinchPan + (centre - s.pinchCentre);
            s.pinchCentre = centre;
            const float now = spread();
            // Fingers a pixel or two apart give no usable ratio: the spread is
            // kept until they part again.
            if (s.pinchSpread > kMinSpread && now > kMinSpread) {
                s.pinchScale *= now / s.pinchSpread;
                s.pinchSpread = now;
            } else if (now > kMinSpread) {
                s.pinchSpread = now;
            }
            return;
        }
        if (s.touchIsPointer && s.pointerHeld && finger == s.pointerFinger) injectPointerMove(screenPos);
    }
    static void injectTouchUp(std::int64_t finger, Vec2 screenPos) {
        if (s.touches.erase(finger) == 0) return;
        if (s.pinching && (finger == s.pinchA || finger == s.pinchB)) {
            s.pinching = false;
            s.pinchEnded = true;
        } else if (s.touchIsPointer && s.pointerHeld && finger == s.pointerFinger) {
            injectPointerUp(screenPos);
        }
        if (s.touches.empty()) s.touchIsPointer = false;
    }
    static void injectKeyDown(const std::string& key) {
        if (s.held.insert(key).second) s.down.insert(key);
    }
    // Takes a press of this frame away, so one press acts once (a focused
    // button took it; the page behind must not see it too).
    static void consumeKeyDown(const std::string& key) { s.down.erase(key); }
    static void injectKeyUp(const std::string& key) {
        if (s.held.erase(key) > 0) s.up.insert(key);
    }
    // Called by the engine at the end of each frame.
    static void endFrame() {
        s.pointerDown = false;
        s.pointerUp = false;
        s.pointerCancelled = false;
        s.pinchBegan = false;
        s.pinchEnded = false;
        s.pinchScale = 1.0f;
        s.pinchPan = {};
        s.down.clear();
        s.up.clear();
    }
    static void reset() { s = detail::InputState{}; }

    // Below this the fingers' distance (pixels) is too small to take a ratio of.
    static constexpr float kMinSpread = 8.0f;

private:
    [[nodiscard]] static float spread() {
        const Vec2 d = s.touches[s.pinchA] - s.touches[s.pinchB];
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    static inline detail::InputState s{};
};

} // namespace eng
