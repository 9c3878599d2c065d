/*
 * Asks MainManager for Javad's bought stages; without one, none is bought.
 */
#include "game/story/companions/Story_Javad.h"

#include "game/frame/MainManager.h"

namespace game {

bool Story_Javad::bought(int index) const { return MainManager::Instance && MainManager::Instance->GetJavadBuyDone(index); }

} // namespace game
