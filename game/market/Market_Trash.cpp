/*
 * Hands a tap on the bin to the round while play is running, and plays the bin's animations and
 * the door's sound.
 */
#include "game/market/Market_Trash.h"

#include "engine/audio/AudioSource.h"
#include "game/market/Market.h"
#include "game/market/Market_Pose.h"

namespace game {

void Market_Trash::onTouchDown() {
    Market* m = Market::Instance.get();
    if (m == nullptr || m->PointerOnUI() || !m->IsGamePlay()) return;
    m->OnTrashClick();
    if (Anim) Anim->SetTrigger("Dance");
}

void Market_Trash::MoveDoor() {
    if (Sfx) Sfx->Play();
    if (Anim) Anim->SetTrigger("Door");
}

} // namespace game
