#pragma once
// The street's question screen: a dimmed page with the column of topic
// buttons, on a canvas between the HUD and the conversation screen.
#include "engine/core/GameObject.h"
#include "scenes/ui/Layout.h"

namespace game::MultiQuestion {
class MultiQuestionSystem;
}

namespace content::story {

// Placed by the "question" page of `layout`; the first form reads story/Layout.
game::MultiQuestion::MultiQuestionSystem& buildQuestionScreen(eng::GameObject& root);
game::MultiQuestion::MultiQuestionSystem& buildQuestionScreen(eng::GameObject& root, const ui::Layout& layout);

} // namespace content::story
