#pragma once
// Process-wide facts and requests: development build flag, quitting, focus.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Hook.h"

namespace eng {

namespace detail {
struct ApplicationState {
    bool dev = false;
    bool quitRequested = false;
    bool focus = true;
    bool askingQuit = false;
    Event<bool> focusChanged;
    Event<> interrupted;
};
} // namespace detail

class Application final {
public:
    // Development-build shortcuts are on (the --dev flag).
    [[nodiscard]] static bool isDevelopmentBuild() { return s.dev; }
    static void setDevelopmentBuild(bool on) { s.dev = on; }

    static void quit() { s.quitRequested = true; }
    // The player closes the window. Where leaving now would cost something (a
    // shop day running, a purchase open) the game installs QuitGuard, which
    // asks the player and returns true; the game then calls quit() or
    // quitDeclined(). A second close while it asks quits at once: a window
    // always closes.
    static inline Hook<bool()> QuitGuard{"Application::QuitGuard"};
    static void requestQuit() {
        if (!s.askingQuit) {
            if (const std::optional<bool> asked = QuitGuard.call(); asked && *asked) {
                s.askingQuit = true;
                return;
            }
        }
        quit();
    }
    static void quitDeclined() { s.askingQuit = false; }
    [[nodiscard]] static bool askingToQuit() { return s.askingQuit; }
    [[nodiscard]] static bool quitRequested() { return s.quitRequested; }

    [[nodiscard]] static bool hasFocus() { return s.focus; }
    // Raised with true when the window gains focus, false when it loses it.
    static Event<bool>& onFocusChanged() { return s.focusChanged; }
    static void setFocus(bool focus) {
        if (focus == s.focus) return;
        s.focus = focus;
        s.focusChanged.invoke(focus);
        if (!focus) interrupt();
    }
    // The player was taken away from the game: the window lost focus or was
    // minimised, or the controller in use was unplugged. Timed play pauses.
    static Event<>& onInterrupted() { return s.interrupted; }
    static void interrupt() { s.interrupted.invoke(); }

    static const std::string& version();

    static void reset() {
        s.dev = false;
        s.quitRequested = false;
        s.focus = true;
        s.askingQuit = false;
    }

private:
    static inline detail::ApplicationState s{};
};

} // namespace eng
