#pragma once
// Turns SDL events into the engine's input and application state: the left
// mouse button and the first finger are the pointer (in renderer pixels), two
// fingers a pinch,
// keys go by their engine names, focus changes reach eng::Application and
// closing the window asks the game to quit. Escape is an ordinary key here:
// the game uses it. (Resizes need the window; SdlPlatform handles them.)
//
// Game controllers are opened as they are plugged in: their buttons and the
// left stick become the "Pad..." keys (engine/core/Input.h). A joystick SDL
// has no mapping for is left alone with one log line; unplugging the
// controller the player holds interrupts the game (timed play pauses).
#include <array>
#include <map>

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace sdl {

class EventMapper final {
public:
    EventMapper() = default;
    ~EventMapper();
    EventMapper(const EventMapper&) = delete;
    EventMapper& operator=(const EventMapper&) = delete;

    // Pixels per window point (2 on a typical high-DPI screen) and the window's
    // size in pixels, for converting mouse and finger positions.
    void setPixelGeometry(float pixelsPerPointX, float pixelsPerPointY, int pixelWidth, int pixelHeight);
    void handle(const SDL_Event& e);

    // A finger is on the screen: the mouse SDL makes up from it is not a second pointer.
    [[nodiscard]] static bool fingerActive() { return eng::Input::touchCount() > 0; }
    [[nodiscard]] std::size_t controllersOpen() const { return m_controllers.size(); }
    // Lets go of every open controller (before SDL's controller support stops).
    void closeControllers();

    // How far the stick must lean to press a direction, and how far back to let it go.
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 12000;

private:
    enum Dir { kLeft, kRight, kUp, kDown };
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    void padButton(Uint8 button, bool down);
    void stick(Uint8 axis, Sint16 value);
    // A direction is pressed while the D-pad or the stick holds it.
    void direction(Dir d, bool fromStick, bool on);

    [[nodiscard]] eng::Vec2 fromPoints(int x, int y) const;
    [[nodiscard]] eng::Vec2 fromNormalized(float x, float y) const;

    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_pixelW = 1;
    int m_pixelH = 1;
    std::map<SDL_JoystickID, SDL_GameController*> m_controllers;
    bool m_closeAsked = false;
    std::array<bool, 4> m_dpad{};
    std::array<bool, 4> m_stick{};
};

} // namespace sdl
