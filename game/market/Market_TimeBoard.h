#pragma once
// The present customer's board: his face, the patience ring (green to yellow
// to red), the extra-patience ring and, with the booster, his list's pictures.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
class GameObject;
class Image;
} // namespace eng

namespace game {

class Market_Pose;

class Market_TimeBoard final : public eng::Component {
public:
    static constexpr eng::Color Green{0, 1, 0, 1};
    static constexpr eng::Color Yellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr eng::Color Red{1, 0, 0, 1};
    static constexpr eng::Color White{1, 1, 1, 1};

    eng::Ref<eng::GameObject> Board;
    eng::Ref<eng::GameObject> _extraTimeObj;
    eng::Ref<Market_Pose> ExtraAnim; // bool "Hide"
    eng::Ref<eng::GameObject> CustomerOutPos;
    eng::Ref<eng::Image> Circle;
    eng::Ref<eng::Image> ExtraCircle;
    eng::Ref<eng::Image> IconImage;
    eng::Ref<Market_Pose> Anim;     // trigger "Wrong", bool "Big"
    eng::Ref<Market_Pose> FaceAnim; // bool "Dance", float "Speed"
    eng::Ref<eng::AudioSource> WrongSfx; // a wrong or half-empty bag
    std::vector<eng::Ref<eng::GameObject>> ItemIconObjs;
    std::vector<eng::Ref<eng::Image>> ItemIconImages;

    void Active(const std::string& sprite, bool extraTime);
    void Deactive();
    void Wrong();
    void ShowItemInfo(const std::vector<std::string>& sprites);
    void Refresh(float flow, float extraFlow);

    void update() override;
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Board", Board).need("_extraTimeObj", _extraTimeObj).need("ExtraAnim", ExtraAnim)
            .need("Circle", Circle).need("ExtraCircle", ExtraCircle).need("IconImage", IconImage).need("Anim", Anim)
            .need("FaceAnim", FaceAnim).needEach("ItemIconObjs", ItemIconObjs)
            .needEach("ItemIconImages", ItemIconImages);
    }
};

} // namespace game
