#pragma once
// The first episode's opening: its film, then the continue prompt; going on
// marks the opening as seen and opens the street.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "game/story/additive/VideoPlayerSystem.h"

namespace game {

class E01_StartCinematic final : public eng::Component {
public:
    VideoClip Clip;
    eng::Ref<eng::GameObject> EndText; // the continue prompt

    void End();
    [[nodiscard]] bool VideoEnded() const { return m_ended; }

    void start() override;
    void update() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("EndText", EndText); }

private:
    void videoEnded();
    bool m_ended = false;
};

} // namespace game
