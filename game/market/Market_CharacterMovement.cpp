/*
 * Moves a character sideways, either while a button is held or by itself to a given x. Both ways
 * set goRight or goLeft, which update turns into one step a frame inside the limits that Active
 * takes from the Market. During an automatic walk the buttons are ignored, and the walk ends
 * through endAutoWalk, which runs the stored callback.
 */
#include "game/market/Market_CharacterMovement.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/market/Character.h"
#include "game/market/Market.h"
#include "game/market/Market_Pose.h"

namespace game {

float Market_CharacterMovement::X() const { return BaseCharacter ? BaseCharacter->transform().position().x : 0.0f; }

void Market_CharacterMovement::Active(eng::Vec3 pos) {
    goRight = goLeft = false;
    if (Market::Instance) {
        limitMinX = Market::Instance->CharacterLimit_Left;
        limitMaxX = Market::Instance->CharacterLimit_Right;
    }
    BaseCharacter->Spawn(pos);
}

// A callback still pending is replaced without being run.
void Market_CharacterMovement::MoveToPos(float x, std::function<void()> end) {
    end_MoveToPos = std::move(end);
    targetAutoWalk = x;
    goRight = goLeft = false;
    if (X() < x) goRight = true;
    else goLeft = true;
    isAutoMove = true;
}

// Ends the walk without running its callback or raising OnStop.
void Market_CharacterMovement::StopMoveToPos() {
    isAutoMove = false;
    goRight = goLeft = false;
}

void Market_CharacterMovement::OnClickRight_Down() {
    if (IsMoving() || isAutoMove) return;
    goRight = true;
}

void Market_CharacterMovement::OnClickLeft_Down() {
    if (IsMoving() || isAutoMove) return;
    goLeft = true;
}

void Market_CharacterMovement::OnClickRight_Up() {
    // A release during an automatic walk must not clear the direction: the character would stand
    // still with isAutoMove set and never arrive.
    if (isAutoMove) return;
    const bool wasRight = goRight && !goLeft;
    goRight = false;
    if (wasRight && OnStop.hasSubscribers()) OnStop.invoke(X());
}

void Market_CharacterMovement::OnClickLeft_Up() {
    if (isAutoMove) return;
    const bool wasLeft = goLeft && !goRight;
    goLeft = false;
    if (wasLeft && OnStop.hasSubscribers()) OnStop.invoke(X());
}

void Market_CharacterMovement::endAutoWalk() {
    goRight = goLeft = false;
    isAutoMove = false;
    // Moved out and cleared before the call, since the callback may start the next walk with
    // MoveToPos.
    auto end = std::move(end_MoveToPos);
    end_MoveToPos = nullptr;
    if (end) end();
}

void Market_CharacterMovement::update() {
    if (!BaseCharacter) return;
    Character& c = *BaseCharacter;
    eng::Transform& t = c.transform();
    const float step = c.StepValue * eng::Time::deltaTime() * c.SpeedRatio;
    eng::Vec3 p = t.position();
    bool moved = false;
    bool blocked = false;
    if (goRight) {
        // A step that would cross the limit is not shortened: at 8.45 with a step of 0.1 and a
        // limit of 8.5 he stays at 8.45.
        if (p.x + step <= limitMaxX) {
            t.setLocalScale({1, 1, 1});
            p.x += step;
            t.setPosition(p);
            moved = true;
        } else {
            blocked = true;
        }
    } else if (goLeft) {
        if (p.x - step >= limitMinX) {
            t.setLocalScale({-1, 1, 1});
            p.x -= step;
            t.setPosition(p);
            moved = true;
        } else {
            blocked = true;
        }
    }
    if (c.Anim) {
        c.Anim->SetInteger("State", moved ? 1 : 0);
        c.Anim->SetBool("Walk", moved);
    }
    if (!isAutoMove) return;
    const float x = t.position().x;
    const bool arrived = std::fabs(x - targetAutoWalk) < c.SpeedRatio * ArrivalTolerance;
    // Catches a step longer than the tolerance, such as from 1.8 to 2.3 with the target at 2.
    const bool passed = (goRight && x > targetAutoWalk) || (goLeft && x < targetAutoWalk);
    // A blocked walk also runs the callback, so it can't assume that the target was reached.
    if (arrived || passed || blocked) endAutoWalk();
}

} // namespace game
