/*
 * Compares the active scene's name with the last one seen on each update and, on a change, gives
 * the new scene's registered factory a child object to build its bot on.
 */
#include "engine/testing/BotDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

GameObject* BotDirector::botOf(const std::string& scene) const {
    const auto it = m_bots.find(scene);
    if (it == m_bots.end()) return nullptr;
    GameObject* host = it->second.get();
    return host != nullptr && !host->isBeingDestroyed() ? host : nullptr;
}

void BotDirector::update() {
    const Scene* active = Engine::current().activeScene();
    if (active == nullptr || active->name() == m_lastScene) return;
    const std::string from = m_lastScene;
    // Stored ahead of the returns below, so one scene change leads to one lookup, not one per
    // frame.
    m_lastScene = active->name();
    if (botOf(m_lastScene) != nullptr) return;
    const BotRegistry::Factory* make = BotRegistry::find(m_lastScene);
    if (make == nullptr) {
        if (m_noBot.insert(m_lastScene).second) Log::info("bot: no bot plays the scene '" + m_lastScene + "'");
        return;
    }
    BotSettings settings = Settings;
    settings.openedFrom = from;
    Log::info("bot: playing '" + m_lastScene + "' (" + settings.skill + ")" + (from.empty() ? "" : ", opened from '" + from + "'"));
    GameObject& host = gameObject().createChild("Bot " + m_lastScene);
    // Recorded before the factory runs, so botOf() already finds the host during the bot's setup.
    m_bots[m_lastScene] = host;
    (*make)(host, settings);
}

} // namespace eng
