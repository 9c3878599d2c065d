#pragma once
// The rain drops on the pavement, shown on rainy days.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"

namespace game {

class Story_SideWalk final : public eng::Component {
public:
    eng::Ref<eng::GameObject> _rainDrops;

    void requiredRefs(eng::RefCheck& check) const override { check.need("_rainDrops", _rainDrops); }
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void show(bool on);
    eng::Subscription m_rain;
};

} // namespace game
