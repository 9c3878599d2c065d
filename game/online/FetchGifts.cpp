#include "game/online/FetchGifts.h"

#include "engine/core/Log.h"

namespace game::Orvane {

void FetchGifts::Activate() {
    initialized = true;
    eng::Log::info("FetchGifts: the phone opens");
}

} // namespace game::Orvane
