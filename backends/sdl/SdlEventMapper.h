#pragma once
// Turns SDL events into the engine's input and application state: the left
// mouse button and the first finger are the pointer (in renderer pixels),
// keys go by their engine names, focus changes reach eng::Application and
// closing the window asks the game to quit. Escape is an ordinary key here:
// the game uses it. (Resizes need the window; SdlPlatform handles them.)
#include <SDL.h>

#include "engine/core/Math.h"

namespace sdl {

class EventMapper final {
public:
    // Pixels per window point (2 on a typical high-DPI screen) and the window's
    // size in pixels, for converting mouse and finger positions.
    void setPixelGeometry(float pixelsPerPointX, float pixelsPerPointY, int pixelWidth, int pixelHeight);
    void handle(const SDL_Event& e);

    [[nodiscard]] bool fingerActive() const { return m_fingerActive; }

private:
    [[nodiscard]] eng::Vec2 fromPoints(int x, int y) const;
    [[nodiscard]] eng::Vec2 fromNormalized(float x, float y) const;

    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_pixelW = 1;
    int m_pixelH = 1;
    bool m_fingerActive = false;
    SDL_FingerID m_finger = 0;
};

} // namespace sdl
