#pragma once
// The booster row of the start page: how many of each booster the player
// owns (every one in stock is used by the next day).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/economy/BoosterDB.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng

namespace game {

class Market_UI_StartGame_BoosterButton final : public eng::Component {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Text> CountText;
    eng::Ref<eng::Text> ValueText;
    eng::Ref<eng::Image> CountImage;
    eng::Ref<eng::Image> BaseImage;
    eng::Color BaseActiveColor{1, 1, 1, 1};
    eng::Color BaseDeactiveColor{0.6f, 0.6f, 0.6f, 1};
    BoosterDB::BoosterType _booster = BoosterDB::BoosterType::DoubleCoin;

    void Active(const BoosterDB::Booster& booster);
    // The line under the tile: the booster's Short with its value, shaped.
    [[nodiscard]] static std::string ShortText(const BoosterDB::Booster& booster);
    void Deactive();
    void OnBaseClick();
    void OnInfoClick();
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Root", Root).need("Icon", Icon).need("CountText", CountText).need("ValueText", ValueText)
            .need("CountImage", CountImage);
    }
};

class Market_UI_StartGame_Boosters final : public eng::Component {
public:
    std::vector<eng::Ref<Market_UI_StartGame_BoosterButton>> Buttons;
    void start() override;
    void Refresh();
    void requiredRefs(eng::RefCheck& check) const override { check.needEach("Buttons", Buttons); }
};

} // namespace game
