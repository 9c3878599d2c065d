#pragma once
// The splash scene's component: its animation calls PlayAudio and, at its end, OnEnd.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class AudioSource;
}

namespace game {

class SplashScene final : public eng::Component {
public:
    eng::Ref<eng::AudioSource> Audio; // the jingle
    std::string NextScene;
    // Real seconds after which a touch or a key skips the rest of the splash.
    float SkipAfter = 1.0f;

    void awake() override;
    void update() override;
    void PlayAudio();
    // Loads NextScene as the only scene at once (once: a skip and the
    // animation's own end do not both load it).
    void OnEnd();

private:
    float m_shown = 0.0f;
    bool m_ended = false;
};

} // namespace game
