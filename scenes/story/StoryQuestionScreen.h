#pragma once
// The street's question screen: a dimmed page with the column of topic
// buttons, on a canvas between the HUD and the conversation screen.
#include "engine/core/GameObject.h"

namespace game::MultiQuestion {
class MultiQuestionSystem;
}

namespace content::story {

game::MultiQuestion::MultiQuestionSystem& buildQuestionScreen(eng::GameObject& root);

} // namespace content::story
