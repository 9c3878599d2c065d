/*
 * Passes a tap on the bin to the round, which handles the throw, and swings the door with its
 * sound when MoveDoor is called.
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
    Anim->SetTrigger("Dance");
}

void Market_Trash::MoveDoor() {
    Sfx->Play();
    Anim->SetTrigger("Door");
}

} // namespace game
