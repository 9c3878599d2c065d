#pragma once
// The conversation screen as authored for the persistent root (or a scene):
// its own canvas over the game's pages, a dimmed backdrop that takes every
// touch, and the right and left speech panels with their avatar slots, texts,
// voices and show/hide animations, driven by a ConversationSystem.
#include "engine/core/GameObject.h"

namespace game::Conversation {
class ConversationSystem;
}

namespace content {

// Above the scenes' pages and the wallet (500), below the message box (1000) and the fade (2000).
inline constexpr int kConversationSortingOrder = 900;

// Builds the screen under `parent`; the screen starts hidden.
game::Conversation::ConversationSystem& buildConversation(eng::GameObject& parent);

} // namespace content
