/*
 * Turns the frame's pointer state into calls on UI handlers. A press is raycast against a newly
 * built draw list, and the nearest handler at or above the graphic hit becomes the press target.
 * That target is held until release or cancel, so the up goes to the object that got the down
 * wherever the pointer has moved. Whether the press landed on UI is recorded separately from the
 * target. Selectables are refreshed last, after the frame's deliveries.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRenderSystem.h"
#include "engine/ui/UIStructure.h"

namespace eng {

namespace {

enum Delivery { kDown, kUp, kClick };

UIEventSystem* findSystem() { return Engine::exists() ? Engine::current().findSystem<UIEventSystem>() : nullptr; }

} // namespace

bool UIEventSystem::pointerOverUI() {
    UIEventSystem* es = findSystem();
    // Each call rebuilds the whole draw list, so ask once and keep the answer rather than calling
    // it in a loop.
    return es != nullptr && es->raycast(Input::pointerPosition()) != nullptr;
}

bool UIEventSystem::pressConsumedByUI() {
    const UIEventSystem* es = findSystem();
    return es != nullptr && es->m_pressOnUI;
}

int UIEventSystem::phaseOrder(FramePhase /*phase*/) const { return 0; }

// Rebuilds the one shared list, so an Item pointer from an earlier call must not be used after
// another call. Handlers can trigger a rebuild too, through pointerOverUI() for example.
const UIDrawList& UIEventSystem::freshList() {
    m_canvases.clear();
    if (const auto* rs = Engine::current().findSystem<UIRenderSystem>()) rs->rootCanvasesInOrder(m_canvases);
    m_list.build(m_canvases);
    return m_list;
}

UIGraphic* UIEventSystem::raycast(Vec2 screenPixel) {
    const UIDrawList::Item* hit = freshList().raycast(screenPixel);
    return hit != nullptr ? hit->graphic : nullptr;
}

GameObject* UIEventSystem::handlerObject(GameObject* from) {
    for (GameObject* g = from; g != nullptr; g = g->parent()) {
        for (const auto& c : g->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get()) != nullptr) return g;
        }
        // The UI ends at its root canvas.
        if (const auto* canvas = g->getComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas()) break;
    }
    return nullptr;
}

void UIEventSystem::deliver(GameObject& target, int what, const PointerEvent& e) {
    // Handlers may disable or destroy things: call through handles taken first.
    std::vector<Ref<Component>>& handlers = m_handlers;
    handlers.clear();
    for (const auto& c : target.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get()) != nullptr) handlers.emplace_back(c.get());
    }
    for (const auto& ref : handlers) {
        Component* c = ref.get();
        // The filter above ran before any handler did, so an earlier handler may since have
        // disabled this one.
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<IPointerHandler*>(c);
        switch (what) {
        case kDown: h->onPointerDown(e); break;
        case kUp: h->onPointerUp(e); break;
        default: h->onPointerClick(e); break;
        }
    }
}

void UIEventSystem::touch() {
    // Clearing waits for the touch after the release: released in frame 10, the press still counts
    // as consumed for the rest of frame 10 and ends in frame 11. It precedes the down check so a
    // new press in frame 11 sets its own value.
    if (m_releasedLastFrame) {
        m_pressOnUI = false;
        m_releasedLastFrame = false;
    }
    const Vec2 pos = Input::pointerPosition();
    if (Input::pointerDown()) {
        const UIDrawList::Item* hit = freshList().raycast(pos);
        // Set even when the graphic is non-interactable or has no handler.
        m_pressOnUI = hit != nullptr;
        m_pressPosition = pos;
        m_pressTarget = nullptr;
        if (hit != nullptr && hit->interactable) {
            if (GameObject* target = handlerObject(&hit->graphic->gameObject())) {
                m_pressTarget = target;
                deliver(*target, kDown, PointerEvent{pos, pos});
            }
        }
    }
    if (Input::pointerCancelled()) {
        // A second finger made the touch a pinch: the pressed control lets go
        // of its press, and nothing is clicked.
        const Ref<GameObject> target = m_pressTarget;
        // Cleared before delivery, so pressTarget() is already null inside the handler and a later
        // pointer up finds nothing to click.
        m_pressTarget = nullptr;
        m_releasedLastFrame = true;
        if (target && target->activeInHierarchy()) deliver(*target, kUp, PointerEvent{pos, m_pressPosition});
    }
    if (Input::pointerUp()) {
        const Ref<GameObject> target = m_pressTarget;
        m_pressTarget = nullptr;
        m_releasedLastFrame = true;
        if (target && target->activeInHierarchy()) {
            const PointerEvent e{pos, m_pressPosition};
            deliver(*target, kUp, e);
            // The up may have changed the UI (or ended the target): look again.
            const UIDrawList::Item* hit = target && target->activeInHierarchy() ? freshList().raycast(pos) : nullptr;
            // Compares handler objects, not graphics: pressing a button's label and releasing on
            // its background still clicks.
            if (hit != nullptr && hit->interactable && handlerObject(&hit->graphic->gameObject()) == target.get()) {
                deliver(*target, kClick, e);
            }
        }
    }

    // The stored counters start at 0 and the global ones at 1, so the first touch always
    // refreshes.
    if (m_visualState != UIStructure::state() || m_visualStructure != UIStructure::structure()) {
        m_visualState = UIStructure::state();
        m_visualStructure = UIStructure::structure();
        for (Selectable* s : m_selectables) s->refreshVisual();
    }
}

// Leaves the pointer's press state alone: pressTarget() and pressConsumedByUI() don't change.
void UIEventSystem::tap(GameObject& target, Vec2 at) {
    const Ref<GameObject> ref = &target;
    const PointerEvent e{at, at};
    deliver(target, kDown, e);
    if (ref && ref->activeInHierarchy()) deliver(*ref, kUp, e);
    if (ref && ref->activeInHierarchy()) deliver(*ref, kClick, e);
}

void UIEventSystem::addSelectable(Selectable& s) {
    if (std::find(m_selectables.begin(), m_selectables.end(), &s) == m_selectables.end()) m_selectables.push_back(&s);
}

void UIEventSystem::removeSelectable(Selectable& s) { std::erase(m_selectables, &s); }

} // namespace eng
