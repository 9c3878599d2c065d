#pragma once
// Lets the registered bot of the running scene play: when a scene that has a
// bot becomes the active one, its bot is put on a child of this object (in the
// persistent scene, once per scene name). A run whose scenes have no bot just
// runs; the director says so once.
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/testing/BotRegistry.h"

namespace eng {

class BotDirector final : public Component {
public:
    BotSettings Settings;

    void update() override;

private:
    std::set<std::string> m_started;
    std::string m_lastScene;
};

} // namespace eng
