#pragma once
// The wallet as authored for the persistent root: its own canvas with the
// coin and gem boards, the change popups, the discount badge, the sounds, the
// show/hide animation, the coin fly-in pool and the analytics facade.
#include "engine/core/GameObject.h"

namespace economy {

void buildWallet(eng::GameObject& parent);

} // namespace economy
