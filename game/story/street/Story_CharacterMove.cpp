/*
 * Walks the body along the street, either while a button is held or by itself to a given x. Both
 * ways only set goRight or goLeft; update turns the flag into steps, facing, animation and
 * footsteps. While isAutoMove is on the button handlers change nothing, and the walk ends through
 * arrive(), which runs the caller's callback. Active places the body and takes the walking limits
 * from Story_Env.
 */
#include "game/story/street/Story_CharacterMove.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/street/Story_Env.h"

namespace game {

float Story_CharacterMove::X() const { return MyDriver ? MyDriver->transform().position().x : 0.0f; }

void Story_CharacterMove::setAnimBool(const char* name, bool v) const {
    if (MyDriver && MyDriver->MyAnimator) MyDriver->MyAnimator->SetBool(name, v);
}

void Story_CharacterMove::Active(eng::Vec3 pos) {
    goRight = goLeft = false;
    if (Story_Env* env = Story_Env::Instance.get()) {
        limitMinX = env->LeftLimit + LimitInset;
        limitMaxX = env->RightLimit - LimitInset;
        // When the insets overlap, both limits meet in the middle: a street from 0 to 4 with an
        // inset of 3 gives 3 and 1, so both become 2.
        if (limitMinX > limitMaxX) limitMinX = limitMaxX = (env->LeftLimit + env->RightLimit) / 2.0f;
    }
    if (!MyDriver) return;
    MyDriver->transform().setPosition(pos);
    MyDriver->Spawn(pos);
    if (MyDriver->MyAnimator) MyDriver->MyAnimator->SetFloat("WalkSpeed", MyDriver->StepValue);
}

void Story_CharacterMove::SetWind(Story_WindType wind) {
    switch (wind) {
    case Story_WindType::Left:
        isWind = true;
        isWindRight = false;
        break;
    case Story_WindType::Right:
        isWind = true;
        isWindRight = true;
        break;
    case Story_WindType::None:
        isWind = false;
        break;
    }
    setAnimBool("Wind", isWind);
    setAnimBool("FrontIsLeft", isWindRight);
}

void Story_CharacterMove::SetForward(bool lookRight) {
    MyDriver->transform().setLocalScale({lookRight ? 1.0f : -1.0f, 1.0f, 1.0f});
}

void Story_CharacterMove::MoveToPos(float x, std::function<void()> end) {
    // A call during a walk replaces the earlier callback without running it.
    end_MoveToPos = std::move(end);
    targetAutoWalk = x;
    goRight = goLeft = false;
    if (X() < x) goRight = true;
    else goLeft = true;
    isAutoMove = true;
}

// Cancels the walk without calling the stored callback.
void Story_CharacterMove::StopMoveToPos() {
    goLeft = false;
    isAutoMove = false;
    goRight = false;
}

void Story_CharacterMove::OnClickRight_Down() {
    // The button pressed first wins; the other one is ignored until it is pressed again after the
    // first is released.
    if (!isAutoMove && !goLeft && !goRight) goRight = true;
}
void Story_CharacterMove::OnClickRight_Up() {
    if (!isAutoMove) goRight = false;
}
void Story_CharacterMove::OnClickLeft_Down() {
    if (!isAutoMove && !goLeft && !goRight) goLeft = true;
}
void Story_CharacterMove::OnClickLeft_Up() {
    if (!isAutoMove) goLeft = false;
}

void Story_CharacterMove::playFootStep() {
    // This runs on every walking frame, so a step still in progress has to hold back the next.
    // Standing still clears the flag early, and the isPlaying test then keeps a new step from
    // cutting off the clip.
    if (footstepPlaying || FootStetpSfxs.empty()) return;
    eng::AudioSource* src = _sfxSource.get();
    if (src == nullptr || src->isPlaying()) return;
    footstepPlaying = true;
    const eng::AudioClipPtr& clip = FootStetpSfxs[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(FootStetpSfxs.size())))];
    src->setClip(clip);
    src->Play();
    invoke([this] { endFootStep(); }, clip ? clip->length() : 0.0f);
}

void Story_CharacterMove::arrive() {
    footstepPlaying = false;
    isAutoMove = false;
    goRight = goLeft = false;
    // The callback is moved out and the walk's state cleared before it runs, so it can call
    // MoveToPos itself without the new walk being wiped.
    std::function<void()> end = std::move(end_MoveToPos);
    end_MoveToPos = nullptr;
    if (end) end();
}

void Story_CharacterMove::update() {
    if (!MyDriver) return;
    eng::Transform& body = MyDriver->transform();
    const float step = MyDriver->StepValue * eng::Time::deltaTime();
    bool blocked = false;
    if (goRight) {
        playFootStep();
        const eng::Vec3 p = body.position();
        // A step that would cross the limit is not taken at all: with a limit of 10, a body at
        // 9.97 and a step of 0.05 stays at 9.97.
        if (p.x + step <= limitMaxX) {
            SetForward(true);
            body.setPosition({p.x + step, p.y, p.z});
            setAnimBool("Walk", true);
        } else {
            setAnimBool("Walk", false);
            blocked = true;
        }
        setAnimBool("FrontIsLeft", isWindRight);
    } else if (goLeft) {
        playFootStep();
        const eng::Vec3 p = body.position();
        if (p.x - step >= limitMinX) {
            SetForward(false);
            body.setPosition({p.x - step, p.y, p.z});
            setAnimBool("Walk", true);
        } else {
            setAnimBool("Walk", false);
            blocked = true;
        }
        // Walking left mirrors the body through its scale, so the same wind meets it from the
        // other side and the flag is inverted.
        setAnimBool("FrontIsLeft", !isWindRight);
    } else {
        footstepPlaying = false;
        setAnimBool("Walk", false);
    }
    if (!isAutoMove) return;
    playFootStep();
    const float x = body.position().x;
    // Past the target (a long frame) or stopped by a limit: the walk ends where the body stands.
    const bool passed = (goRight && x > targetAutoWalk) || (goLeft && x < targetAutoWalk);
    // The body is not snapped to the target: on its way to 5 it arrives at 4.93 and stays there.
    if (std::fabs(x - targetAutoWalk) < 0.1f || passed || blocked) arrive();
}

} // namespace game
