/*
 * Keeps the bought stages in MainManager; without one, nothing counts as bought and a purchase is
 * not recorded.
 */
#include "game/story/Story_Javad.h"

#include "game/frame/MainManager.h"

namespace game {

bool Story_Javad::bought(int index) const { return MainManager::Instance && MainManager::Instance->GetJavadBuyDone(index); }

void Story_Javad::setBought(int index) {
    if (MainManager::Instance) MainManager::Instance->SetJavadBuyDone(index, true);
}

} // namespace game
