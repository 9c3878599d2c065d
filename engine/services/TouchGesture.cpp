/*
 * Turns the primary pointer's position into per-frame movement, stores it as the last update and
 * raises the event while the finger is active.
 */
#include "engine/services/TouchGesture.h"

#include "engine/core/Input.h"
#include "engine/core/Screen.h"

namespace eng {

TouchGesture& TouchGesture::get() { return Engine::current().system<TouchGesture>(); }

Vec2 TouchGesture::Scale(Vec2 pixels, int screenHeight) {
    // On a 1440-pixel-high screen k is 0.5, so 100 pixels become 50; a height of zero or less
    // leaves pixels unscaled.
    const float k = screenHeight > 0 ? kReferenceHeight / static_cast<float>(screenHeight) : 1.0f;
    return {pixels.x * k, pixels.y * k};
}

void TouchGesture::touch() {
    FingerUpdate u;
    u.ScreenPosition = Input::pointerPosition();
    u.Down = Input::pointerDown();
    u.Held = Input::pointerHeld();
    u.Up = Input::pointerUp();
    if (u.Down || !m_tracking) {
        // A new press measures from where it landed: no jump from the last release.
        m_previous = u.ScreenPosition;
        m_tracking = u.Held;
    } else {
        const Vec2 d = u.ScreenPosition - m_previous;
        u.ScreenDelta = {d.x, -d.y};
        u.ScaledDelta = Scale(u.ScreenDelta, Screen::height());
        m_previous = u.ScreenPosition;
        // Cleared after the delta is taken, so the release frame still reports its movement.
        if (!u.Held) m_tracking = false;
    }
    m_last = u;
    if ((u.Down || u.Held || u.Up) && OnFingerUpdate.hasSubscribers()) OnFingerUpdate(m_last);
}

} // namespace eng
