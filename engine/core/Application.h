#pragma once
// Process-wide facts and requests: development build flag, quitting, focus.
#include <string>

#include "engine/core/Event.h"

namespace eng {

namespace detail {
struct ApplicationState {
    bool dev = false;
    bool quitRequested = false;
    bool focus = true;
    Event<bool> focusChanged;
};
} // namespace detail

class Application final {
public:
    // Development-build shortcuts are on (the --dev flag).
    [[nodiscard]] static bool isDevelopmentBuild() { return s.dev; }
    static void setDevelopmentBuild(bool on) { s.dev = on; }

    static void quit() { s.quitRequested = true; }
    [[nodiscard]] static bool quitRequested() { return s.quitRequested; }

    [[nodiscard]] static bool hasFocus() { return s.focus; }
    // Raised with true when the window gains focus, false when it loses it.
    static Event<bool>& onFocusChanged() { return s.focusChanged; }
    static void setFocus(bool focus) {
        if (focus == s.focus) return;
        s.focus = focus;
        s.focusChanged.invoke(focus);
    }

    static const std::string& version();

    static void reset() {
        s.dev = false;
        s.quitRequested = false;
        s.focus = true;
    }

private:
    static inline detail::ApplicationState s{};
};

} // namespace eng
