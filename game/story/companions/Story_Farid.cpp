/*
 * Takes Farid's bought stages from MainManager, and nothing counts as bought without one. After
 * stage 1 it plays that item's success conversation, if there is one.
 */
#include "game/story/companions/Story_Farid.h"

#include "game/dialogue/ConversationSystem.h"
#include "game/frame/MainManager.h"

namespace game {

bool Story_Farid::bought(int index) const { return MainManager::Instance && MainManager::Instance->GetFaridBuyDone(index); }

void Story_Farid::afterBuy(int stage) {
    Conversation::ConversationSystem* talk = Conversation::ConversationSystem::Instance.get();
    if (stage == 1 && talk != nullptr && Farid2Item.SuccessConversation) talk->PlayConversation(Farid2Item.SuccessConversation, {});
}

} // namespace game
