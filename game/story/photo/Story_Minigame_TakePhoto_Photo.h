#pragma once
// A taken photo flying from the middle of the screen to its slot, turning and
// shrinking on the way; it stays there until the mini-game is gone.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Image;
}

namespace game {

class Story_Minigame_TakePhoto_Photo final : public eng::Component {
public:
    static constexpr float kFlySeconds = 1.0f;
    static constexpr float kRestScale = 0.2f;

    eng::Ref<eng::GameObject> _transform; // the flying rectangle; this object when unset
    eng::Ref<eng::Image> _image;

    // `sprite`: the picture; `canvasPos`: where on the canvas it comes to rest; `rotation`: z degrees there.
    void Active(const std::string& sprite, eng::Vec2 canvasPos, float rotation);
    void Deactive();
    [[nodiscard]] bool IsActive() const;

    void requiredRefs(eng::RefCheck& check) const override { check.need("_image", _image); }

private:
    [[nodiscard]] eng::GameObject& flying() const;
};

} // namespace game
