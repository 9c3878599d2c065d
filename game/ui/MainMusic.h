#pragma once
// The background music with its fades, and the click sound of buttons and pages.
#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
}

namespace game {

class MainMusic final : public eng::Component {
public:
    static inline eng::Ref<MainMusic> Instance;

    eng::Ref<eng::AudioSource> MyAudioSource;
    eng::Ref<eng::AudioSource> ClickAudioSource;
    float MaxVolume = 0.6f;
    float FadeTime = 1.5f;
    // The music's share while the window has lost the focus.
    float DuckFactor = 0.25f;

    void awake() override;
    void update() override;

    // Starts or resumes the music with a fade to MaxVolume; never restarts a playing track.
    void Play();
    // Fades out and stops; nothing when silent.
    void Stop();
    void Mute();
    void UnMute();
    [[nodiscard]] bool IsPlaying() const;
    void Click();
    void OnApplicationFocus(bool focus);
    bool ducked = false;

    // Fade state.
    bool isLerping = false;
    float startValue = 0.0f;
    float target = 0.0f;
    float t = 0.0f;
    float f = 0.0f;
    float d = 0.0f;
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("MyAudioSource", MyAudioSource).need("ClickAudioSource", ClickAudioSource);
    }
};

} // namespace game
