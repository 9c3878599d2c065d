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

    void awake() override;
    void start() override;
    void PlayAudio();
    // Loads NextScene as the only scene at once (once).
    void OnEnd();
    void requiredRefs(eng::RefCheck& check) const override { check.need("Audio", Audio); }

    static constexpr float kEndTimeout = 10.0f;

private:
    bool m_ended = false;
};

} // namespace game
