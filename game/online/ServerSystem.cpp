#include "game/online/ServerSystem.h"

#include "engine/prefs/Prefs.h"

namespace game {

std::string ServerSystem::BackEndTitleID() { return eng::PlayerPrefs::GetString("BackEndTitleID", ""); }

} // namespace game
