#include "game/menu/Menu_SlideTap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEventSystem.h"

namespace game {

bool Menu_SlideTap::Sliding() const {
    if (!Slides) return false;
    // The resting states loop (the title) or are never entered by name; the slides are the states that end.
    const bool slide = Slides->isInState("Room") || Slides->isInState("ToTitle");
    return slide && Slides->normalizedTime() < 1.0f;
}

void Menu_SlideTap::update() {
    if (Catcher) Catcher->setRaycastTarget(m_pressed || Sliding());
}

void Menu_SlideTap::finish() {
    if (!Slides || !Sliding()) return;
    Slides->Play(Slides->currentStateName(), 1.0f);
    Slides->advance(); // places the page now: the release below must find the buttons where they settle
}

void Menu_SlideTap::onPointerDown(const eng::PointerEvent& /*e*/) {
    m_pressed = true;
    finish();
}

void Menu_SlideTap::onPointerUp(const eng::PointerEvent& e) {
    if (!m_pressed) return;
    m_pressed = false;
    if (Catcher) Catcher->setRaycastTarget(false);
    auto* events = eng::Engine::current().findSystem<eng::UIEventSystem>();
    if (events == nullptr) return;
    eng::UIGraphic* hit = events->raycast(e.position);
    if (hit == nullptr) return;
    eng::GameObject* target = eng::UIEventSystem::pointerTarget(hit->gameObject());
    if (target != nullptr && target != &gameObject()) events->tap(*target, e.position);
}

} // namespace game
