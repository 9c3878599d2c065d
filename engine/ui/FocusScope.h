#pragma once
// Marks a page for keys and controllers: every interactable control under it
// that the player could press now (active, and the topmost thing at its
// centre) takes part in focus navigation (see FocusSystem). `first` is focused
// when the page opens; Back presses `back`, or calls `onBack` when no button
// is named; a page with neither ignores Back. `rightToLeft` pages read from
// the right: with nothing focused yet, the topmost control on the right comes
// first.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Selectable;

class FocusScope final : public Component {
public:
    Ref<Selectable> first;
    Ref<Selectable> back;
    std::function<void()> onBack;
    bool rightToLeft = true;

    void onEnable() override;
    void onDisable() override;
    // How many scopes are enabled (none: the focus system has nothing to do).
    [[nodiscard]] static int enabledCount() { return s_enabled; }

private:
    static inline int s_enabled = 0;
};

} // namespace eng
