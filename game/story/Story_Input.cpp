/*
 * Turns presses of the left and right controls into the character's goLeft and goRight flags.
 * update feeds the keys into the same OnClick handlers that stand for the on-screen arrows, so
 * both follow the same rules. The handlers do nothing without a character or while canMove
 * refuses, and leave the flags alone during isAutoMove.
 */
#include "game/story/Story_Input.h"

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "game/story/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"

namespace game {

namespace {
Story_CharacterMove* character() {
    Story_GamePlay* g = Story_GamePlay::Instance.get();
    return g != nullptr ? g->MyCharacter.get() : nullptr;
}
} // namespace

void Story_Input::Hide() {
    IsHide = true;
    if (ControlsAnimator) ControlsAnimator->SetBool("Hide", true);
}

void Story_Input::Show() {
    IsHide = false;
    if (ControlsAnimator) ControlsAnimator->SetBool("Hide", false);
}

// A missing Story_GamePlay counts as not being allowed to walk.
bool Story_Input::canMove() const {
    const Story_GamePlay* g = Story_GamePlay::Instance.get();
    return !IsHide && g != nullptr && g->CanMove();
}

void Story_Input::OnClickLeft_Down() {
    Story_CharacterMove* c = character();
    if (c == nullptr || !canMove()) return;
    // The first direction held wins: a press is ignored while either flag is set.
    if (!c->isAutoMove && !c->goLeft && !c->goRight) c->goLeft = true;
}

void Story_Input::OnClickLeft_Up() {
    Story_CharacterMove* c = character();
    if (c == nullptr || !canMove()) return;
    if (!c->isAutoMove) c->goLeft = false;
}

void Story_Input::OnClickRight_Down() {
    Story_CharacterMove* c = character();
    if (c == nullptr || !canMove()) return;
    if (!c->isAutoMove && !c->goLeft && !c->goRight) c->goRight = true;
}

void Story_Input::OnClickRight_Up() {
    Story_CharacterMove* c = character();
    if (c == nullptr || !canMove()) return;
    if (!c->isAutoMove) c->goRight = false;
}

void Story_Input::update() {
    // Down is handled before up, so a key pressed and released within one frame does not leave its
    // flag set.
    if (eng::Input::keyDown("Left")) OnClickLeft_Down();
    if (eng::Input::keyUp("Left")) OnClickLeft_Up();
    if (eng::Input::keyDown("Right")) OnClickRight_Down();
    if (eng::Input::keyUp("Right")) OnClickRight_Up();
}

} // namespace game
