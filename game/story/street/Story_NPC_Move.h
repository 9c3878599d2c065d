#pragma once
// A story person who changes place as the story goes on: each position holds
// from its event on. On entering the scene the person stands at the last
// position whose event holds; a newly announced event walks it on by one.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animator;
}

namespace game {

class Story_NPC_Move final : public eng::Component {
public:
    struct Position {
        float X = 0.0f;
        std::string Event;
    };

    eng::Ref<eng::GameObject> m_transform; // the moved object; this one when unset
    eng::Ref<eng::Animator> m_animator;    // bool "Walk"; optional
    float m_speed = 0.5f;                  // seconds per world unit
    std::vector<Position> Positions;
    int currentPosition = -1;
    bool isInited = false;
    bool isLerp = false;
    float startX = 0.0f;
    float endX = 0.0f;
    float lerpT = 0.0f;
    float lerpD = 0.0f;
    float lerpF = 0.0f;

    // One step on when the next position's event holds (at most one per call).
    void Refresh();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void init();
    void placeFromEvents();
    void walkTo(float x);
    void place(float x);
    void setWalk(bool on);
    [[nodiscard]] eng::GameObject& moved();
    eng::SubscriptionId m_sub = 0;
};

} // namespace game
