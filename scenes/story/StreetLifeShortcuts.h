#pragma once
// The development build's street shortcuts. C: a day cycle (the controls
// step aside, the camera looks up at the sky while the clouds drift, and
// comes back). P: the photo game.
#include "engine/core/Component.h"

namespace game {
class Story_Sky;
}

namespace content::story {

class StreetLifeShortcuts final : public eng::Component {
public:
    eng::Ref<game::Story_Sky> Sky;

    void RunDayCycle();
    void update() override;
};

} // namespace content::story
