#include "engine/testing/BotDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

void BotDirector::update() {
    const Scene* active = Engine::current().activeScene();
    if (active == nullptr || active->name() == m_lastScene) return;
    m_lastScene = active->name();
    if (m_started.contains(m_lastScene)) return;
    const BotRegistry::Factory* make = BotRegistry::find(m_lastScene);
    if (make == nullptr) {
        Log::info("bot: no bot plays the scene '" + m_lastScene + "'");
        return;
    }
    m_started.insert(m_lastScene);
    Log::info("bot: playing '" + m_lastScene + "' (" + Settings.skill + ")");
    (*make)(gameObject().createChild("Bot " + m_lastScene), Settings);
}

} // namespace eng
