/*
 * Turns left and right input into the character's goLeft and goRight flags, and Confirm into a
 * click on the nearest marked point. update() feeds key presses and releases into the OnClick
 * handlers, which act only while canMove() holds. That needs the arrows shown and the street's
 * state Free; Story_GamePlay switches the arrows through Hide() and Show().
 */
#include "game/story/Story_Input.h"

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Actions.h"
#include "engine/ui/FocusSystem.h"
#include "game/story/points/InteractivePoint.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPManager.h"
#include "game/story/points/Story_IPVisual.h"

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

bool Story_Input::canMove() const {
    const Story_GamePlay* g = Story_GamePlay::Instance.get();
    return !IsHide && g != nullptr && g->CanMove();
}

void Story_Input::OnClickLeft_Down() {
    Story_CharacterMove* c = character();
    if (c == nullptr || !canMove()) return;
    // The first direction held wins. With Left down, pressing Right does nothing, and letting go
    // of Left stops the character until Right is pressed anew.
    if (!c->isAutoMove && !c->goLeft && !c->goRight) c->goLeft = true;
}

void Story_Input::OnClickLeft_Up() {
    Story_CharacterMove* c = character();
    // A release during a freeze or pause is ignored here, which is why Story_GamePlay clears the
    // flags of a manual walk itself when it hides the arrows.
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
    // Left and Right from any key or controller bound to them; a release is
    // seen as the action no longer held.
    const bool left = eng::Actions::held(eng::Action::Left);
    const bool right = eng::Actions::held(eng::Action::Right);
    if (eng::Actions::down(eng::Action::Left)) OnClickLeft_Down();
    if (m_leftHeld && !left) OnClickLeft_Up();
    if (eng::Actions::down(eng::Action::Right)) OnClickRight_Down();
    if (m_rightHeld && !right) OnClickRight_Up();
    // Kept up to date even while walking is barred, so the next frame's release test compares with
    // the true key state.
    m_leftHeld = left;
    m_rightHeld = right;
    // Confirm touches the nearest point that shows its marker, as a tap on it would.
    // Not while the character walks to a point already: its jobs are on their way.
    const Story_CharacterMove* walker = character();
    if (eng::Actions::down(eng::Action::Confirm) && !eng::FocusSystem::pageOpen() && canMove() && Story_IPManager::CanClick() &&
        walker != nullptr && !walker->isAutoMove) {
        if (InteractivePoint* p = nearestMarkedPoint()) {
            // Consumed before the click, so that what the click opens does not react to the same
            // press.
            eng::Actions::consume(eng::Action::Confirm);
            p->OnClick();
        }
    }
}

InteractivePoint* Story_Input::nearestMarkedPoint() {
    const Story_IPManager* m = Story_IPManager::Instance.get();
    const Story_CharacterMove* c = character();
    if (m == nullptr || c == nullptr) return nullptr;
    InteractivePoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& v : m->ActiveVisuals) {
        InteractivePoint* p = v && v->IsActive ? v->MyPoint.get() : nullptr;
        if (p == nullptr || !p->isActiveAndEnabled() || p->IsTrigger) continue;
        const float d = std::fabs(p->GetPos().x - c->X());
        // Strictly less, so of two points at equal distance the earlier in the list stays. With
        // the character at 5, points at 2 and 7 give 3 and 2, and the one at 7 is taken.
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

} // namespace game
