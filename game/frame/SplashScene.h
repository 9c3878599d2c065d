#pragma once
// The splash scene's component: its animation calls PlayAudio and, at its end, OnEnd.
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
    void PlayAudio();
    // Loads NextScene as the only scene at once.
    void OnEnd();
    void requiredRefs(eng::RefCheck& check) const override { check.need("Audio", Audio); }
};

} // namespace game
