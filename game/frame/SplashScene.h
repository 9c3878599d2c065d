#pragma once
// The splash scene's component: its animation (on the same object) calls
// PlayAudio and, at its end, OnEnd. An animation that cannot call OnEnd (it did
// not load, it has no such event) is logged and the splash ends at once; one
// that has not ended after kEndTimeout of real time is logged and ended.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
}

namespace game {

class SplashScene final : public eng::Component {
public:
    eng::Ref<eng::AudioSource> Audio; // the jingle
    std::string NextScene;
    // Real seconds after which a touch or a key skips the rest of the splash
    // (from its first frame: a player who has seen it wants the menu).
    float SkipAfter = 0.0f;

    void awake() override;
    void start() override;
    void update() override;
    void PlayAudio();
    // Loads NextScene as the only scene at once (once: a skip, the animation's
    // own end and the time-out do not load it twice).
    void OnEnd();
    void requiredRefs(eng::RefCheck& check) const override { check.need("Audio", Audio); }

    static constexpr float kEndTimeout = 10.0f;

private:
    float m_shown = 0.0f;
    bool m_ended = false;
};

} // namespace game
