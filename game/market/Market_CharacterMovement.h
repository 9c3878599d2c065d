#pragma once
// The seller's walking: held walking buttons, and automatic walks to a target
// x with an arrival action, inside the round's walking limits.
//
// An automatic walk that can no longer reach its target (a walking limit
// stops it, or a long frame carries the figure past the target) ends where
// the figure stands and runs its arrival action, so the seller is never left
// walking, and unable to act, for the rest of the day.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace game {

class Character;

class Market_CharacterMovement final : public eng::Component {
public:
    // An automatic walk ends this close to its target, times the speed factor.
    static constexpr float ArrivalTolerance = 0.3f;
    eng::Ref<Character> BaseCharacter;
    eng::Event<float> OnStop; // the x where a walking button was released
    bool isAutoMove = false;
    bool goRight = false;
    bool goLeft = false;
    float limitMinX = -10.0f;
    float limitMaxX = 10.0f;
    std::function<void()> end_MoveToPos;
    float targetAutoWalk = 0.0f;

    void Active(eng::Vec3 pos);
    void MoveToPos(float x, std::function<void()> end);
    void StopMoveToPos();
    void OnClickRight_Down();
    void OnClickRight_Up();
    void OnClickLeft_Down();
    void OnClickLeft_Up();
    [[nodiscard]] bool IsMoving() const { return goRight || goLeft; }
    [[nodiscard]] bool IsAutoMoving() const { return isAutoMove; }
    [[nodiscard]] float X() const;

    void update() override;

    void requiredRefs(eng::RefCheck& check) const override { check.need("BaseCharacter", BaseCharacter); }

private:
    void endAutoWalk();
};

} // namespace game
