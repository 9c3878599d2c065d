#pragma once
// The main menu "Menu": the title screen, the room (play, store, chapters,
// the gift phone, options, help, back), the chapter page, the options window,
// the credits and the help pages. The room's pictures are made by tools/make_menu_art.py.
#include "engine/core/Scene.h"

namespace content {

void buildMenuScene(eng::Scene& scene);

} // namespace content
