#include "game/story/street/Story_NPC_Move.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/story/events/EventManager.h"

namespace game {

eng::GameObject& Story_NPC_Move::moved() { return m_transform ? *m_transform : gameObject(); }

void Story_NPC_Move::start() { init(); }

void Story_NPC_Move::onEnable() {
    init();
    if (GameEvents::EventManager* m = GameEvents::EventManager::Instance.get(); m != nullptr && m_sub == 0) {
        // Replays rebuild the set at the start and are read by placeFromEvents; only a new announcement walks.
        m_sub = m->OnAddNewTriggerEvent.subscribe(*this, eng::bindFn(this, [this](const std::string&, bool isAuto) {
            if (!isAuto) Refresh();
        }));
    }
}

void Story_NPC_Move::onDisable() {
    if (GameEvents::EventManager* m = GameEvents::EventManager::Instance.get(); m != nullptr && m_sub != 0) m->OnAddNewTriggerEvent.unsubscribe(m_sub);
    m_sub = 0;
}

void Story_NPC_Move::init() {
    if (isInited) return;
    isInited = true;
    // By then the story data has rebuilt the event set from the saved checkpoint.
    invoke(eng::bindFn(this, [this] { placeFromEvents(); }), 0.1f);
}

void Story_NPC_Move::placeFromEvents() {
    const GameEvents::EventManager* m = GameEvents::EventManager::Instance.get();
    currentPosition = -1;
    if (m == nullptr) return;
    for (std::size_t i = 0; i < Positions.size(); ++i) {
        if (!m->IsExistEvent(Positions[i].Event)) continue;
        place(Positions[i].X);
        currentPosition = static_cast<int>(i);
    }
}

void Story_NPC_Move::Refresh() {
    if (!isInited) init();
    const GameEvents::EventManager* m = GameEvents::EventManager::Instance.get();
    if (m == nullptr || currentPosition + 1 >= static_cast<int>(Positions.size())) return;
    const Position& next = Positions[static_cast<std::size_t>(currentPosition + 1)];
    if (!m->IsExistEvent(next.Event)) return;
    walkTo(next.X);
    ++currentPosition;
}

void Story_NPC_Move::walkTo(float x) {
    startX = moved().transform().position().x;
    endX = x;
    lerpT = 0.0f;
    lerpD = std::fabs(startX - endX) * m_speed;
    setWalk(true);
    isLerp = true;
}

void Story_NPC_Move::update() {
    if (!isLerp) return;
    lerpT += eng::Time::deltaTime();
    lerpF = lerpD > 0.0f ? lerpT / lerpD : 1.0f;
    if (lerpF < 1.0f) {
        place(eng::lerpf(startX, endX, lerpF));
        return;
    }
    place(endX);
    isLerp = false;
    setWalk(false);
}

void Story_NPC_Move::place(float x) {
    eng::Transform& t = moved().transform();
    eng::Vec3 p = t.position();
    eng::Vec3 s = t.localScale();
    // Facing the way it goes; a place where it already stands keeps its facing,
    // so a walk that ends exactly on its last step does not turn it round.
    if (x != p.x) s.x = x > p.x ? std::fabs(s.x) : -std::fabs(s.x);
    t.setLocalScale(s);
    p.x = x;
    t.setPosition(p);
}

void Story_NPC_Move::setWalk(bool on) {
    if (m_animator) m_animator->SetBool("Walk", on);
}

} // namespace game
