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
    std::set<std::string> down, held, up;
};
} // namespace detail

class Input final {
public:
    // Pointer (mouse button 0 or the first touch), in screen pixels, y down.
    [[nodiscard]] static bool pointerDown() { return s.pointerDown; }
    [[nodiscard]] static bool pointerHeld() { return s.pointerHeld; }
    [[nodiscard]] static bool pointerUp() { return s.pointerUp; }
    [[nodiscard]] static Vec2 pointerPosition() { return s.pointer; }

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
        s.down.clear();
        s.up.clear();
    }
    static void reset() { s = detail::InputState{}; }

private:
    static inline detail::InputState s{};
};

} // namespace eng
