#pragma once
// The street's background sound: one looping source per place, cross-faded
// over a second to the place the story is in. The sources play on the
// mixer's "Environment" group, which the gameplay lowers during additive scenes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
}

namespace game {

class Story_AmbientSfx final : public eng::Component {
public:
    enum class OtherType : int { Street = 0, KhoneDaei = 1, AmlakMerila = 2 };
    struct OA {
        eng::Ref<eng::AudioSource> Source;
        OtherType Type = OtherType::Street;
        float TargetVolume = 0.4f;
        bool isLerp = false;
        float lerpT = 0.0f;
        float lerpD = 1.0f;
        float lerpF = 0.0f;
        float startLerp = 0.0f;
        float targetLerp = 0.0f;
    };
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kSilent = 0.05f;

    static inline eng::Ref<Story_AmbientSfx> Instance;

    std::vector<OA> Others;

    void PlayOther(OtherType type);

    void requiredRefs(eng::RefCheck& check) const override {
        bool each = !Others.empty();
        for (const OA& o : Others) each = each && static_cast<bool>(o.Source);
        if (!each) check.need("Others", false);
    }
    void awake() override { Instance = this; }
    // The street's own ambience when the scene opens.
    void start() override { PlayOther(OtherType::Street); }
    void update() override;
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

} // namespace game
