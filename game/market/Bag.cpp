/*
 * Passes taps on a bag to the running Market, unless the pointer is on its interface, and charges
 * the bag's price there. Market calls PayPrice once the bag is picked up; without a Market no coin
 * moves.
 */
#include "game/market/Bag.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "game/market/Market.h"
#include "game/market/Market_Pose.h"

namespace game {

void Bag::onTouchDown() {
    if (Market::Instance && !Market::Instance->PointerOnUI()) Market::Instance->OnBagClick(*this);
}

void Bag::OnTakeBag() {
    if (Market::Instance && Market::Instance->PointerOnUI()) return;
    if (_sfx) _sfx->Play();
    Anim->SetTrigger("Dance");
}

void Bag::PayPrice() {
    if (Market::Instance) Market::Instance->UseCoin(Price, Market::CoinType::Bag, GetPos());
}

eng::Vec3 Bag::GetPos() const { return transform().position(); }

void BagShelf::Dance() {
    if (_sfx) _sfx->Play();
    Anim->SetTrigger("Dance");
}

} // namespace game
