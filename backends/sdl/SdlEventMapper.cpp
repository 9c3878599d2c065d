/*
 * Turns SDL events into the engine's input and application calls, with handle() as the entry point
 * for each event. Controller buttons, the left stick and the wheel become named keys, while mouse
 * and finger positions are both converted to pixels, so setPixelGeometry() has to be given the
 * current sizes before pointer events are handled. Controllers are kept open in m_controllers by
 * instance id, and button or axis events from an id that is not there are ignored.
 */
#include "backends/sdl/SdlEventMapper.h"

#include "backends/sdl/SdlKeyNames.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace sdl {

namespace {

// Indexed by Dir, so the order here must stay that of the enum.
const char* const kDirNames[4] = {"PadLeft", "PadRight", "PadUp", "PadDown"};

const char* buttonName(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "PadA";
    case SDL_CONTROLLER_BUTTON_B: return "PadB";
    case SDL_CONTROLLER_BUTTON_X: return "PadX";
    case SDL_CONTROLLER_BUTTON_Y: return "PadY";
    case SDL_CONTROLLER_BUTTON_START: return "PadStart";
    case SDL_CONTROLLER_BUTTON_BACK: return "PadBack";
    // Buttons without a name give null, and padButton() then sends nothing.
    default: return nullptr;
    }
}

} // namespace

// The handles belong to SDL's controller subsystem, so the mapper has to be destroyed before SDL
// is shut down.
EventMapper::~EventMapper() { closeControllers(); }

void EventMapper::closeControllers() {
    for (auto& [id, c] : m_controllers) SDL_GameControllerClose(c);
    m_controllers.clear();
}

void EventMapper::controllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return; // the joystick's own event logs it
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (c == nullptr) {
        eng::Log::warning(std::string("controller: cannot open: ") + SDL_GetError());
        return;
    }
    // The device index is only a place in SDL's current list and shifts as devices come and go;
    // the instance id stays with the device and is what later events carry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // The joystick event and the controller event can both bring the same device here, and the map
    // keeps a single open for each id.
    if (m_controllers.count(id) > 0) {
        SDL_GameControllerClose(c); // opened twice: SDL counts opens
        return;
    }
    m_controllers[id] = c;
    const char* name = SDL_GameControllerName(c);
    eng::Log::info(std::string("controller: ") + (name != nullptr ? name : "(no name)") + " plugged in");
}

void EventMapper::controllerRemoved(SDL_JoystickID id) {
    const auto it = m_controllers.find(id);
    // An id that was never opened, or is already closed, releases no keys and interrupts nothing.
    if (it == m_controllers.end()) return;
    SDL_GameControllerClose(it->second);
    m_controllers.erase(it);
    // Nothing stays held by a controller that is gone.
    for (const char* b : {"PadA", "PadB", "PadX", "PadY", "PadStart", "PadBack"}) eng::Input::injectKeyUp(b);
    for (int d = 0; d < 4; ++d) {
        // Both flags are cleared along with the key: one left set would make direction() see no
        // change at the next press and send no key down.
        m_dpad[static_cast<std::size_t>(d)] = m_stick[static_cast<std::size_t>(d)] = false;
        eng::Input::injectKeyUp(kDirNames[d]);
    }
    eng::Log::info("controller: unplugged");
    // Losing a controller interrupts the game just as minimising the window does.
    eng::Application::interrupt();
}

// D-pad and stick share one key for each direction, which is down while either holds it. With the
// stick already left, pressing D-pad left sends nothing; letting the D-pad go sends nothing
// either, and the key goes up only when the stick comes back.
void EventMapper::direction(Dir d, bool fromStick, bool on) {
    const auto i = static_cast<std::size_t>(d);
    const bool before = m_dpad[i] || m_stick[i];
    (fromStick ? m_stick : m_dpad)[i] = on;
    const bool after = m_dpad[i] || m_stick[i];
    if (after && !before) eng::Input::injectKeyDown(kDirNames[d]);
    if (!after && before) eng::Input::injectKeyUp(kDirNames[d]);
}

void EventMapper::padButton(Uint8 button, bool down) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: direction(kLeft, false, down); return;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: direction(kRight, false, down); return;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: direction(kUp, false, down); return;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: direction(kDown, false, down); return;
    default: break;
    }
    if (const char* name = buttonName(button)) {
        if (down) {
            eng::Input::injectKeyDown(name);
        } else {
            eng::Input::injectKeyUp(name);
        }
    }
}

void EventMapper::stick(Uint8 axis, Sint16 value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // SDL's vertical axis grows downwards, so negative values mean up. Each event carries one axis
    // and leaves the other pair of directions as it was.
    const Dir neg = axis == SDL_CONTROLLER_AXIS_LEFTX ? kLeft : kUp;
    const Dir pos = axis == SDL_CONTROLLER_AXIS_LEFTX ? kRight : kDown;
    const int v = value;
    // Looks at the stick's flag alone, so a D-pad held the same way does not change which line
    // applies.
    const auto held = [this](Dir d) { return m_stick[static_cast<std::size_t>(d)]; };
    // Past the press line a direction goes down; it stays until the stick comes back inside the release line.
    direction(neg, true, held(neg) ? v < -kStickRelease : v < -kStickPress);
    // Both ends are updated on every event, so a stick thrown from full left to full right in one
    // step releases PadLeft and then presses PadRight.
    direction(pos, true, held(pos) ? v > kStickRelease : v > kStickPress);
}

// Zero or negative values become 1, so positions are never multiplied by zero or mirrored.
void EventMapper::setPixelGeometry(float pixelsPerPointX, float pixelsPerPointY, int pixelWidth, int pixelHeight) {
    m_scaleX = pixelsPerPointX > 0.0f ? pixelsPerPointX : 1.0f;
    m_scaleY = pixelsPerPointY > 0.0f ? pixelsPerPointY : 1.0f;
    m_pixelW = pixelWidth > 0 ? pixelWidth : 1;
    m_pixelH = pixelHeight > 0 ? pixelHeight : 1;
}

// Mouse events come in window points: with 2 pixels to a point, x = 100 becomes 200.
eng::Vec2 EventMapper::fromPoints(int x, int y) const {
    return {static_cast<float>(x) * m_scaleX, static_cast<float>(y) * m_scaleY};
}

// Finger events come as fractions of the window: 0.5 on a width of 1600 pixels becomes 800.
eng::Vec2 EventMapper::fromNormalized(float x, float y) const {
    return {x * static_cast<float>(m_pixelW), y * static_cast<float>(m_pixelH)};
}

void EventMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    // Closing the only window sends both; a quit without a close (a signal) quits at once.
    case SDL_QUIT:
        // The close has already gone out as requestQuit(), so the SDL_QUIT after it is swallowed;
        // clearing the flag lets a later one quit at once.
        if (!m_closeAsked) eng::Application::quit();
        m_closeAsked = false;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            m_closeAsked = true;
            eng::Application::requestQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: eng::Application::setFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: eng::Application::setFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: eng::Application::interrupt(); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
        // SDL repeats the key down event while a key is held; only the first is passed on, so a
        // hold counts as one press.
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
        // A real mouse is ignored too while fingerActive() is true, so it does not pull the
        // pointer away from the finger.
        if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerActive()) eng::Input::injectPointerMove(fromPoints(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerActive())
            eng::Input::injectPointerDown(fromPoints(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerActive())
            eng::Input::injectPointerUp(fromPoints(e.button.x, e.button.y));
        break;
    // The wheel is two keys, pressed and let go in the same frame.
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign, so y = -1 becomes 1 and gives WheelUp. One
        // event makes one press, however large y is.
        const int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (dy != 0) {
            const char* name = dy > 0 ? "WheelUp" : "WheelDown";
            eng::Input::injectKeyDown(name);
            eng::Input::injectKeyUp(name);
        }
        break;
    }
    // Every finger goes to the engine by its id: the first is the pointer,
    // two make a pinch (engine/core/Input.h).
    case SDL_FINGERDOWN:
        eng::Input::injectTouchDown(static_cast<std::int64_t>(e.tfinger.fingerId), fromNormalized(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        eng::Input::injectTouchMove(static_cast<std::int64_t>(e.tfinger.fingerId), fromNormalized(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        eng::Input::injectTouchUp(static_cast<std::int64_t>(e.tfinger.fingerId), fromNormalized(e.tfinger.x, e.tfinger.y));
        break;
    // A controller comes as a joystick first; its controller event follows
    // only when SDL had the mapping before it was plugged in.
    case SDL_JOYDEVICEADDED:
        if (SDL_IsGameController(e.jdevice.which)) {
            controllerAdded(e.jdevice.which);
        } else {
            const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
            eng::Log::warning(std::string("controller: '") + (name != nullptr ? name : "(no name)") +
                              "' has no mapping; it is not used (the keyboard still plays)");
        }
        break;
    case SDL_CONTROLLERDEVICEADDED: controllerAdded(e.cdevice.which); break;
    // In the removed event "which" is an instance id, while in the added event it is a device
    // index; the two methods take them accordingly.
    case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
        // The lookup also drops button events that arrive after their controller was closed, which
        // would otherwise press a key with nothing left to release it.
        if (m_controllers.count(e.cbutton.which) > 0) padButton(e.cbutton.button, true);
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (m_controllers.count(e.cbutton.which) > 0) padButton(e.cbutton.button, false);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (m_controllers.count(e.caxis.which) > 0) stick(e.caxis.axis, e.caxis.value);
        break;
    default: break;
    }
}

} // namespace sdl
