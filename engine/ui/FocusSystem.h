#pragma once
// Focus navigation for keys and controllers (Touch phase after the pointer,
// Render phase over the UI).
//
// Each frame it gathers the controls the player could press now: enabled,
// interactable Selectables under an active FocusScope whose centre is not
// covered by anything else that catches the pointer. When controls of several
// pages qualify, the page drawn on top wins. Up/Down/Left/Right move the focus
// to the nearest control in that direction; Confirm presses the focused
// control as a tap would (down, up, click); Back presses the page's back
// button. Each action it uses is consumed, so the page behind (or the play
// under it) does not act on the same press.
//
// The focus ring shows from the first action press and hides on a pointer
// press; the first direction press while it is hidden only shows it.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class FocusScope;
class Selectable;

class FocusSystem final : public EngineSystem {
public:
    [[nodiscard]] int phaseOrder(FramePhase phase) const override { return phase == FramePhase::Render ? 200 : 10; }
    void touch() override;
    void render(IRenderer& renderer) override;

    // The focused control, or nullptr (no page open).
    [[nodiscard]] Selectable* focused() const { return m_focused.get(); }
    // The page that has the focus, or nullptr.
    [[nodiscard]] FocusScope* scope() const { return m_scope.get(); }
    [[nodiscard]] bool ringShown() const { return m_ringShown && m_focused; }
    // Where the focused control is on screen (pixels), when there is one.
    [[nodiscard]] Rect focusedRect() const { return m_focusedRect; }
    // Moves the focus; kept while the control can be pressed on the page on top.
    void focus(Selectable& s);

    // Whether a page is open for keys right now (the play under it should
    // leave Back and Pause alone). False with no engine or no UI.
    [[nodiscard]] static bool pageOpen();
    [[nodiscard]] static FocusSystem* find();

    static constexpr Color kRingColor{0.95f, 0.66f, 0.23f, 1.0f};

private:
    struct Candidate {
        Selectable* control = nullptr;
        FocusScope* scope = nullptr;
        Rect rect;
        std::size_t order = 0; // position in drawing order (higher is on top)
    };
    void gather();
    void move(Vec2 dir);
    void press(Selectable& s);

    std::vector<Candidate> m_candidates;
    Ref<Selectable> m_focused;
    Ref<FocusScope> m_scope;
    Rect m_focusedRect{};
    bool m_ringShown = false;
    bool m_firstWasCandidate = false;
};

} // namespace eng
