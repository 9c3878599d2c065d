#pragma once
// The pause button and its page: resume, or end the day early.
#include "scenes/ui/Layout.h"
#include "engine/core/GameObject.h"

namespace content::market {

// Builds under the HUD's base; returns the pause host (the guided day hides it).
eng::GameObject& buildMarketPausePage(eng::GameObject& base, const ui::Layout& layout);

} // namespace content::market
