#pragma once
// The name boards that open over a good while it is held down.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
} // namespace eng

namespace game {

class Market_Item;
class Market_Pose;

class Market_UI_ItemInfos_Board final : public eng::Component {
public:
    static constexpr float HideTime = 0.2f;
    eng::Ref<Market_Pose> Anim; // trigger "Deactive"
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::RectTransform> Rect;
    // How far above the good the board floats, and the top bar it must leave free (canvas units).
    float Lift = 80.0f;
    float TopBar = 100.0f;
    eng::Ref<Market_Item> _currentItem;
    eng::Ref<eng::Text> _text;

    void Active(Market_Item& item, eng::Vec2 pos, const std::string& name);
    void Deactive();
    void _EndDeactive();
    [[nodiscard]] bool IsActive() const;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Anim", Anim).need("Root", Root).need("Rect", Rect).need("_text", _text);
    }

private:
    int m_ticket = 0;
};

class Market_UI_ItemInfos final : public eng::Component {
public:
    std::vector<eng::Ref<Market_UI_ItemInfos_Board>> Boards;
    std::vector<eng::Ref<Market_UI_ItemInfos_Board>> ActiveBoards;

    void ShowInfo(Market_Item& item);
    void HideInfo(const Market_Item& item);
    void update() override;
    void requiredRefs(eng::RefCheck& check) const override { check.needEach("Boards", Boards); }
};

} // namespace game
