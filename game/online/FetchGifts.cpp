/*
 * Opens the phone and relays collected gifts: the gift section's event is re-announced on two
 * static events, the phone's first and then this class's.
 */
#include "game/online/FetchGifts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Bind.h"
#include "game/online/GiftSection.h"
#include "game/online/GiftsWindow.h"
#include "game/online/Phone.h"

namespace game::Orvane {

void FetchGifts::awake() {
    Instance = this;
    phone->Show(false);
}

void FetchGifts::Activate() {
    // The flag keeps a second opening from subscribing again, which would announce each collected
    // gift twice.
    if (!initialized) {
        if (phone && phone->giftsWindow && phone->giftsWindow->giftSection)
            (void)phone->giftsWindow->giftSection->OnCollected.subscribe(gameObject(),
                                                                          eng::bind(this, &FetchGifts::onGiftCollected));
        initialized = true;
    }
    if (!phone) return;
    // Closing the window also makes any answer it still awaits stale.
    if (phone->giftsWindow) phone->giftsWindow->Deactivate();
    phone->Show(true);
}

void FetchGifts::onGiftCollected(int category, int item) {
    if (Phone::OnCollected.hasSubscribers()) Phone::OnCollected.invoke(category, item);
    if (OnCollected.hasSubscribers()) OnCollected.invoke(category, item);
}

} // namespace game::Orvane
