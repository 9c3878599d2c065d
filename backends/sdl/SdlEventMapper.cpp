#include "backends/sdl/SdlEventMapper.h"

#include "backends/sdl/SdlKeyNames.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"

namespace sdl {

void EventMapper::setPixelGeometry(float pixelsPerPointX, float pixelsPerPointY, int pixelWidth, int pixelHeight) {
    m_scaleX = pixelsPerPointX > 0.0f ? pixelsPerPointX : 1.0f;
    m_scaleY = pixelsPerPointY > 0.0f ? pixelsPerPointY : 1.0f;
    m_pixelW = pixelWidth > 0 ? pixelWidth : 1;
    m_pixelH = pixelHeight > 0 ? pixelHeight : 1;
}

eng::Vec2 EventMapper::fromPoints(int x, int y) const {
    return {static_cast<float>(x) * m_scaleX, static_cast<float>(y) * m_scaleY};
}

eng::Vec2 EventMapper::fromNormalized(float x, float y) const {
    return {x * static_cast<float>(m_pixelW), y * static_cast<float>(m_pixelH)};
}

void EventMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: eng::Application::quit(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: eng::Application::quit(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: eng::Application::setFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: eng::Application::setFocus(false); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat == 0) {
            const std::string name = keyName(e.key.keysym.sym);
            if (!name.empty()) eng::Input::injectKeyDown(name);
        }
        break;
    case SDL_KEYUP: {
        const std::string name = keyName(e.key.keysym.sym);
        if (!name.empty()) eng::Input::injectKeyUp(name);
        break;
    }
    // Mouse events SDL makes up from touches are skipped: the finger events
    // below already carry them.
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !m_fingerActive) eng::Input::injectPointerMove(fromPoints(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !m_fingerActive)
            eng::Input::injectPointerDown(fromPoints(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !m_fingerActive)
            eng::Input::injectPointerUp(fromPoints(e.button.x, e.button.y));
        break;
    // The wheel is two keys, pressed and let go in the same frame.
    case SDL_MOUSEWHEEL: {
        const int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (dy != 0) {
            const char* name = dy > 0 ? "WheelUp" : "WheelDown";
            eng::Input::injectKeyDown(name);
            eng::Input::injectKeyUp(name);
        }
        break;
    }
    case SDL_FINGERDOWN:
        if (!m_fingerActive && !eng::Input::pointerHeld()) {
            m_fingerActive = true;
            m_finger = e.tfinger.fingerId;
            eng::Input::injectPointerDown(fromNormalized(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (m_fingerActive && e.tfinger.fingerId == m_finger)
            eng::Input::injectPointerMove(fromNormalized(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (m_fingerActive && e.tfinger.fingerId == m_finger) {
            m_fingerActive = false;
            eng::Input::injectPointerUp(fromNormalized(e.tfinger.x, e.tfinger.y));
        }
        break;
    default: break;
    }
}

} // namespace sdl
