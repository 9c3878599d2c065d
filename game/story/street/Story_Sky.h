#pragma once
// One turn of the sky: the clouds are scattered afresh and drift along while
// the sky's animation plays, then the caller is told it is over.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
}

namespace game {

class Story_Sky final : public eng::Component {
public:
    static constexpr float kCycleSeconds = 4.5f;

    std::vector<eng::Ref<eng::GameObject>> Clouds;
    std::vector<float> CloudSpeeds;
    eng::Vec2 LimitX{-20.0f, 20.0f}; // local x range of the clouds
    eng::Vec2 LimitY{2.0f, 4.0f};
    eng::Vec2 Speeds{0.5f, 1.5f}; // world units per second
    eng::Ref<eng::Animator> SkyAnimator; // trigger "Change"; optional
    std::function<void()> _end;
    bool isCycling = false;

    void StartCycle(std::function<void()> end);

    void update() override;

private:
    void endCycle();
    void restart(eng::GameObject& cloud, std::size_t i, float x);
};

} // namespace game
