#pragma once
// The currency shop as the persistent root carries it: the window with its
// five pages, tab buttons, pack buttons from the currency catalogue, badges.
#include "engine/core/GameObject.h"

namespace economy {

void buildCurrencyShop(eng::GameObject& parent);

} // namespace economy
