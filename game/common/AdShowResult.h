#pragma once
// How a shown ad ended; the ad systems report it and analytics records it.
namespace game {

enum class AdShowResult : int { Failed = 0, CancelledByUser = 1, Showed = 2, Installed = 3 };

} // namespace game
