/*
 * Runs the seller's actions with the bag: picking one up, putting goods in, giving it to a
 * customer and throwing it away. An action sets its own flag, starts a pose and clears the flag in
 * a delayed invoke; CanMove reads these flags, so walking and further actions wait until it ends.
 * currentBag has to last through the pose and the delayed steps that read its type. Walking is
 * passed on to _character, and update feeds it from the keys.
 */
#include "game/market/Market_Seller.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/input/Actions.h"
#include "engine/core/Transform.h"
#include "game/dialogue/PlayerVoice.h"
#include "game/market/Bag.h"
#include "game/market/Character.h"
#include "game/market/Market.h"
#include "game/market/Market_CharacterMovement.h"
#include "game/market/Market_Pose.h"
#include "game/market/ThrowableObject.h"

namespace game {

Character* Market_Seller::figure() const { return _character ? _character->BaseCharacter.get() : nullptr; }

bool Market_Seller::CanMove() const {
    if (isPickingBag || isThrowing || isPickingItem || isGivingBag) return false;
    return !(_character && _character->IsMoving());
}

// Stricter than CanMove: a figure that is moving automatically can't start an action either.
bool Market_Seller::CanDoAction() const { return CanMove() && !(_character && _character->IsAutoMoving()); }

void Market_Seller::Active(eng::Vec3 pos) {
    _character->Active(pos);
}

void Market_Seller::play(const char* smallState, const char* mediumState, const char* bigState) {
    Character* c = figure();
    // Without currentBag no state is chosen, so callers set it before play and clear it only
    // afterwards.
    if (c == nullptr || !c->Anim || !currentBag) return;
    switch (currentBag->Type) {
    case Bag::BagType::Small: c->Anim->Play(smallState); break;
    case Bag::BagType::Medium: c->Anim->Play(mediumState); break;
    case Bag::BagType::Big: c->Anim->Play(bigState); break;
    }
}

void Market_Seller::PickUpBag(Bag& b) {
    if (isHaveBag || isPickingBag) return;
    isHaveBag = true;
    isPickingBag = true;
    currentBag = b;
    b.OnTakeBag();
    LookAt(b.GetPos());
    play("bardashtanPakat-small", "bardashtanPakat-medium", "bardashtanPakat-large");
    // The delayed step holds its own Ref and tests it, as the bag may be gone by then.
    eng::Ref<Bag> bag(b);
    invoke([this, bag] {
        if (Character* c = figure(); c != nullptr && c->Anim && bag) c->Anim->SetInteger("Box", bag->Number);
        if (bag && Market::Instance) Market::Instance->OnBagPickedUp(*bag);
        // This second wait starts when the first one ends, so isPickingBag lasts PickBagLift +
        // PickBagRest, while the Market hears of the bag after the lift alone.
        invoke([this] { isPickingBag = false; }, PickBagRest);
    }, PickBagLift);
}

void Market_Seller::PickItem() {
    if (!Market::Instance || !Market::Instance->IsGamePlay()) return;
    if (!isHaveBag || !CanDoAction() || isPickingItem) return;
    // Set after the CanDoAction check, which would refuse the call once this flag is up.
    isPickingItem = true;
    play("item-pakat-small", "item-pakat-medium", "item-pakat-large");
    invoke([this] { isPickingItem = false; }, PickItemTime);
}

void Market_Seller::GiveBag(eng::Vec3 pos) {
    if (!Market::Instance || !Market::Instance->IsGamePlay()) return;
    if (!currentBag || !CanDoAction()) return;
    SetSpeed(1.0f);
    isGivingBag = true;
    LookAt(pos);
    GiveSfx->Play();
    if (Character* c = figure(); c != nullptr && c->Anim) c->Anim->SetInteger("Box", 0);
    play("moshtari-small", "moshtari-medium", "moshtari-large");
    // The bag counts as held until GiveTime is over; clearing currentBag sooner, before play,
    // would leave the pose without a size.
    invoke([this] {
        currentBag = nullptr;
        isHaveBag = false;
        isGivingBag = false;
    }, GiveTime);
}

void Market_Seller::ThrowBag() {
    Market* m = Market::Instance.get();
    if (m == nullptr || m->IsTutorial || !m->IsGamePlay() || !isHaveBag || !CanDoAction()) return;
    Voice->Play(PlayerVoice::VoiceType::Ashghal);
    // Raised before OnBagDrop, so CanMove already answers false while the Market reacts.
    isThrowing = true;
    LookAt(m->GetTrashPos());
    if (Character* c = figure(); c != nullptr && c->Anim) c->Anim->SetTrigger("Throw");
    m->OnBagDrop();
    // At ThrowRelease the thrown object starts from HandPoint, or from GetPos when no HandPoint is
    // set. currentBag is still needed here for its Type, so it is cleared only after a further
    // ThrowRest.
    invoke([this] {
        Market* market = Market::Instance.get();
        if (market != nullptr && currentBag) {
            if (ThrowableObject* t = market->GetThrowableObject(currentBag->Type)) {
                const eng::Vec3 from = HandPoint ? HandPoint->transform().position() : GetPos();
                t->Throw(from, market->GetTrashPos());
                isHaveBag = false;
            }
        }
        if (Character* c = figure(); c != nullptr && c->Anim) c->Anim->SetInteger("Box", 0);
        invoke([this] {
            isThrowing = false;
            currentBag = nullptr;
        }, ThrowRest);
    }, ThrowRelease);
}

void Market_Seller::LookAt(eng::Vec3 pos) {
    if (!Market::Instance || !Market::Instance->IsGamePlay()) return;
    Character* c = figure();
    if (c == nullptr) return;
    // Mirrors the figure through its x scale: a target at x 2 seen from x 5 gives -1, one at the
    // same x or further right gives 1. The whole scale is overwritten, so another size set on the
    // figure would be lost.
    c->transform().setLocalScale(pos.x < c->transform().position().x ? eng::Vec3{-1, 1, 1} : eng::Vec3{1, 1, 1});
}

void Market_Seller::SetSpeed(float f) {
    if (Character* c = figure()) c->SetSpeed(f);
}

eng::Vec3 Market_Seller::GetPos() const {
    Character* c = figure();
    return c != nullptr ? c->transform().position() : transform().position();
}

void Market_Seller::ForceStop() {
    _character->StopMoveToPos();
}

void Market_Seller::OnClickRight_Down() {
    if (!_character || !CanMove() || _character->IsMoving() || _character->IsAutoMoving()) return;
    _character->OnClickRight_Down();
}

void Market_Seller::OnClickLeft_Down() {
    if (!_character || !CanMove() || _character->IsMoving() || _character->IsAutoMoving()) return;
    _character->OnClickLeft_Down();
}

void Market_Seller::OnClickRight_Up() {
    _character->OnClickRight_Up();
}

void Market_Seller::OnClickLeft_Up() {
    _character->OnClickLeft_Up();
}

void Market_Seller::update() {
    if (!IsControllWithKeys) return;
    // Keys act only on the running day, as the hidden walking buttons and the
    // pause page's cover do for the pointer; a release always counts, so a
    // key held into a pause does not walk on after it.
    const Market* m = Market::Instance.get();
    const bool playing = m != nullptr && m->IsGamePlay() && !m->isPause;
    const bool left = eng::Actions::held(eng::Action::Left);
    const bool right = eng::Actions::held(eng::Action::Right);
    if (playing && eng::Actions::down(eng::Action::Right)) OnClickRight_Down();
    // A release is found by comparing with the held state of the previous update, so m_leftHeld
    // and m_rightHeld are written only after both checks.
    if (m_rightHeld && !right) OnClickRight_Up();
    if (playing && eng::Actions::down(eng::Action::Left)) OnClickLeft_Down();
    if (m_leftHeld && !left) OnClickLeft_Up();
    m_leftHeld = left;
    m_rightHeld = right;
    if (playing && eng::Input::keyDown("Space")) ThrowBag();
}

} // namespace game
