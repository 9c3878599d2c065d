#pragma once
// Lets the registered bot of the running scene play: when a scene that has a
// bot becomes the active one, its bot is put on a child of this object (in the
// persistent scene). A scene shown again while its bot still plays keeps that
// bot (a reload of the same scene, the frame built first on a cold start); a
// bot that is gone by then (it destroyed its host when its part was over) is
// replaced by a new one. A run whose scenes have no bot just runs; the
// director says so once per scene.
#include <map>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/BotRegistry.h"

namespace eng {

class BotDirector final : public Component {
public:
    BotSettings Settings;

    void update() override;

    // The host of the bot playing `scene`, or null when none plays it now.
    [[nodiscard]] GameObject* botOf(const std::string& scene) const;

private:
    std::map<std::string, Ref<GameObject>> m_bots;
    std::set<std::string> m_noBot;
    std::string m_lastScene;
};

} // namespace eng
