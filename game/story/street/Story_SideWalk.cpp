/*
 * Shows or hides the rain drops by the game's rain flag, read once in start and then followed
 * through OnChangeRain while the component is enabled.
 */
#include "game/story/street/Story_SideWalk.h"

#include "engine/core/Bind.h"
#include "game/story/Story_GamePlay.h"

namespace game {

void Story_SideWalk::show(bool on) {
    _rainDrops->setActive(on);
}

void Story_SideWalk::start() {
    const Story_GamePlay* g = Story_GamePlay::Instance.get();
    show(g != nullptr && g->IsRaining);
}

void Story_SideWalk::onEnable() {
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) m_rain = g->OnChangeRain.subscribe(eng::bind(this, &Story_SideWalk::show));
}

void Story_SideWalk::onDisable() { m_rain.reset(); }

} // namespace game
