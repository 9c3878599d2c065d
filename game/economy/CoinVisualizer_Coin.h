#pragma once
// One coin of the fly-in pool: it flies in real seconds from a start point to
// a target rectangle, following the target if it moves, and reports its id
// when it lands. Free while its object is inactive.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
class RectTransform;
} // namespace eng

namespace game {

class CoinVisualizer_Coin final : public eng::Component {
public:
    // Authored; the root defaults to this component's object.
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::RectTransform> MyRectTransform;
    eng::Ref<eng::AudioSource> MyAudio;

    eng::Vec2 _startPos{};
    eng::Ref<eng::RectTransform> tTransform;
    std::string _id;
    std::function<void(const std::string& id)> Active_OnEnd;
    bool isLerp = false;
    float lerpF = 0.0f;
    float lerpT = 0.0f;
    float lerpD = 0.0f;
    float timeScale = 1.0f;

    // Starts a flight of `time` seconds from `startPos` (a canvas point) to
    // `targetPos`; `depth` is accepted and not used.
    void Active(const std::string& id, eng::Vec2 startPos, eng::RectTransform* targetPos, float depth, float time,
                std::function<void(const std::string& id)> onEnd);
    void Deactive();
    [[nodiscard]] bool IsFree() const;

    void update() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("MyRectTransform", MyRectTransform).need("MyAudio", MyAudio);
    }

private:
    [[nodiscard]] eng::GameObject& rootObject() const;
    [[nodiscard]] eng::RectTransform& rect() const;
    [[nodiscard]] eng::Vec2 targetPoint();

    eng::Vec2 m_lastTarget{}; // where the target was last seen, should it be destroyed mid-flight
};

} // namespace game
