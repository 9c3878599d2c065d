#pragma once
// Parallax layers: a layer shifts against the movement of the transform it
// follows (usually the camera), by Ratio. Built after what they follow, so
// they move after it in the same frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// Relative: each frame the layer moves by (lastX - target x) * Ratio along its own x axis.
class PerspectiveObj final : public eng::Component {
public:
    eng::Ref<eng::GameObject> Target;
    eng::Ref<eng::GameObject> MyTransform; // this object when unset
    float Ratio = 0.5f;
    float lastX = 0.0f;

    void start() override;
    void lateUpdate() override;

private:
    [[nodiscard]] eng::GameObject& layer() const { return MyTransform ? *MyTransform : gameObject(); }
};

// Absolute, in world space: x = clamp(startX + (startX - target x) * Ratio, MinX, MaxX).
class PerspectiveObj_Fix final : public eng::Component {
public:
    eng::Ref<eng::GameObject> Target;
    eng::Ref<eng::GameObject> MyTransform;
    float Ratio = 0.5f;
    float MaxX = 10.0f;
    float MinX = -10.0f;
    float lastX = 0.0f;
    float startX = 0.0f;

    // Authoring: this object becomes the layer, with a range of 10 either side.
    void SetPosFromEditor();
    void start() override;
    void lateUpdate() override;

private:
    void apply(float targetX);
    [[nodiscard]] eng::GameObject& layer() const { return MyTransform ? *MyTransform : gameObject(); }
};

// The same rule as PerspectiveObj_Fix on the local position (relative to the parent).
class PerspectiveObj_FixLocal final : public eng::Component {
public:
    eng::Ref<eng::GameObject> Target;
    eng::Ref<eng::GameObject> MyTransform;
    float Ratio = 0.5f;
    float MaxX = 10.0f;
    float MinX = -10.0f;
    float lastX = 0.0f;
    float startX = 0.0f;

    void start() override;
    void lateUpdate() override;

private:
    void apply(float targetX);
    [[nodiscard]] eng::GameObject& layer() const { return MyTransform ? *MyTransform : gameObject(); }
};

} // namespace game
