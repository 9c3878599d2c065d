/*
 * Moves a customer's figure along x and reports its arrival. MoveToPos picks a direction and
 * stores a callback; update then steps the figure, turns it to face its way, sets the Walk
 * animation and runs the callback at the target. Deactive drops a pending walk without running its
 * callback.
 */
#include "game/market/Market_Customer.h"

#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/market/Market_Pose.h"

namespace game {

void Market_Customer::Active(eng::Vec3 spawnPos) {
    if (Anim) {
        Anim->SetBool("Angry", false);
        Anim->SetBool("Walk", false);
    }
    gameObject().setActive(true);
    transform().setPosition(spawnPos);
    transform().setLocalScale({1, 1, 1});
}

void Market_Customer::Deactive() {
    isMoving = goRight = goLeft = false;
    end_MoveToPos = nullptr;
    gameObject().setActive(false);
}

void Market_Customer::SetAngry() {
    Anim->SetBool("Angry", true);
    if (AngrySfx) AngrySfx->Play();
}

void Market_Customer::MoveToPos(float x, std::function<void()> end) {
    end_MoveToPos = std::move(end);
    targetAutoWalk = x;
    isMoving = true;
    // A figure already standing at x gets goLeft, takes one step and still ends in one of update's
    // two arrival checks, so the callback comes.
    goRight = transform().position().x < x;
    goLeft = !goRight;
}

void Market_Customer::PlayVoice(NpcVoice::VoiceType type) {
    if (IsTellingStory || !MyVoice) return;
    MyVoice->Play(type);
}

void Market_Customer::update() {
    eng::Transform& t = transform();
    eng::Vec3 p = t.position();
    const float step = Speed * eng::Time::deltaTime();
    bool moved = false;
    if (goRight) {
        t.setLocalScale({1, 1, 1});
        p.x += step;
        moved = true;
    } else if (goLeft) {
        t.setLocalScale({-1, 1, 1});
        p.x -= step;
        moved = true;
    }
    if (moved) t.setPosition(p);
    Anim->SetBool("Walk", moved);
    // At Speed 3, a 0.02 s frame steps 0.06 and lands in this window; a 0.1 s frame steps 0.3 and
    // can jump it, which the next branch catches.
    if (isMoving && std::fabs(p.x - targetAutoWalk) < 0.1f) {
        isMoving = goRight = goLeft = false;
        // Taken out before the call, so a callback that starts a new walk keeps the new callback.
        auto end = std::move(end_MoveToPos);
        end_MoveToPos = nullptr;
        if (end) end();
    } else if (isMoving && ((goRight && p.x > targetAutoWalk) || (goLeft && p.x < targetAutoWalk))) {
        // A long frame carried the figure past its target: it has arrived.
        p.x = targetAutoWalk;
        t.setPosition(p);
        isMoving = goRight = goLeft = false;
        auto end = std::move(end_MoveToPos);
        end_MoveToPos = nullptr;
        if (end) end();
    }
}

} // namespace game
