#pragma once
// Routes the pointer to the UI (Touch phase, order 0: before the world's
// colliders, which skip presses the UI took).
//
// Each frame it raycasts the pointer (eng::Input, screen pixels, y down)
// against the UI graphics topmost first: later siblings over earlier ones,
// higher canvas sortingOrder over lower. A graphic catches the pointer when
// its object is active, it is enabled, visible and a raycast target, the
// point is inside its shape and any masks above, and no CanvasGroup above
// stops raycasts. From the graphic hit it walks up to the first object with
// an enabled IPointerHandler (Button, Toggle or a game component) and
// delivers onPointerDown there; when the pointer goes up it delivers
// onPointerUp to that same object and, if the release is over it again,
// onPointerClick. Below a non-interactable CanvasGroup the press is caught
// but nothing is delivered; a non-interactable button receives it and ignores it.
//
// The Canvas creates this system when it is enabled; with no canvas there is
// no UI and both questions answer false.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/UIDrawList.h"

namespace eng {

class Canvas;
class GameObject;
class Selectable;
class UIGraphic;

class UIEventSystem final : public EngineSystem {
public:
    // True when the current pointer position is over a UI graphic that
    // catches the pointer (answers for the position right now, held or not).
    [[nodiscard]] static bool pointerOverUI();
    // True during every frame of a press that began over UI, from the frame
    // of the press up to and including the frame of its release.
    [[nodiscard]] static bool pressConsumedByUI();

    [[nodiscard]] int phaseOrder(FramePhase phase) const override;
    void touch() override;

    // The topmost graphic catching the pointer at a screen pixel, or nullptr.
    [[nodiscard]] UIGraphic* raycast(Vec2 screenPixel);
    // The object that received the current press, or nullptr.
    [[nodiscard]] GameObject* pressTarget() const { return m_pressTarget.get(); }

    // Selectables refresh their look here when interactable states change.
    void addSelectable(Selectable& s);
    void removeSelectable(Selectable& s);
    // The enabled Selectables (the focus system picks from them).
    [[nodiscard]] const std::vector<Selectable*>& selectables() const { return m_selectables; }
    // The UI as it is now, for questions about what is on top where.
    [[nodiscard]] const UIDrawList& currentList() { return freshList(); }
    // The object a pointer press on this graphic's object reaches, or nullptr.
    [[nodiscard]] static GameObject* pointerTarget(GameObject& from) { return handlerObject(&from); }
    // Presses `target` as a tap at `at` would: down, up, then click if it is
    // still active (keys and controllers press buttons this way).
    void tap(GameObject& target, Vec2 at);

private:
    // The UI as it is now (layout, order and flags can change at any time).
    const UIDrawList& freshList();
    [[nodiscard]] static GameObject* handlerObject(GameObject* from);
    void deliver(GameObject& target, int what, const PointerEvent& e);

    UIDrawList m_list;
    std::vector<Canvas*> m_canvases; // scratch
    std::vector<Selectable*> m_selectables;
    std::vector<Ref<Component>> m_handlers; // scratch
    uint64_t m_visualState = 0;
    uint64_t m_visualStructure = 0;

    Ref<GameObject> m_pressTarget;
    Vec2 m_pressPosition{};
    bool m_pressOnUI = false;
    bool m_releasedLastFrame = false;
};

} // namespace eng
