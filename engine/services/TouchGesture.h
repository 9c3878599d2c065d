#pragma once
// Finger movement for drag gestures, the same on every screen: the primary
// pointer (a mouse drag or the first touch, which the backend feeds alike)
// is followed every frame and its movement reported in reference pixels of a
// 720-pixel-high screen, y up. A drag across the whole height is 720 on a
// phone and on a desktop window alike.
//
//   m_finger = eng::TouchGesture::get().OnFingerUpdate.subscribe(eng::bind(this, &Game::onFinger));
//
// It runs in the Touch phase, after the frame's input has been fed and before
// any update, so a listener sees this frame's movement.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace eng {

struct FingerUpdate final {
    Vec2 ScreenPosition{}; // pixels, y down, as the pointer is given
    Vec2 ScreenDelta{};    // pixels since the last update, y up
    Vec2 ScaledDelta{};    // reference pixels since the last update, y up
    bool Down = false;     // pressed this frame (no movement yet)
    bool Held = false;
    bool Up = false;       // released this frame
};

class TouchGesture final : public EngineSystem {
public:
    static constexpr float kReferenceHeight = 720.0f;

    // The current engine's service (made on first use).
    [[nodiscard]] static TouchGesture& get();

    // Raised every frame in which the finger is down, held or lifted.
    Event<const FingerUpdate&> OnFingerUpdate;

    [[nodiscard]] const FingerUpdate& Last() const { return m_last; }
    // Pixels to reference pixels on a screen `screenHeight` pixels high.
    [[nodiscard]] static Vec2 Scale(Vec2 pixels, int screenHeight);

    void touch() override;

private:
    FingerUpdate m_last;
    Vec2 m_previous{};
    bool m_tracking = false;
};

} // namespace eng
