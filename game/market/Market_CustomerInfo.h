#pragma once
// The list board above the counter: one slot per listed good, with ticks for
// goods in the bag or delivered and crosses when the order is closed incomplete.
// The board slides along the counter to stay in view wherever the camera is,
// so the order can be read from the bags and the shelves.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
class SpriteRenderer;
} // namespace eng

namespace game {

class Market_Item;
class Market_Pose;

class Market_CustomerInfo final : public eng::Component {
public:
    static constexpr float HideTime = 0.25f; // the hide animation's length

    eng::Ref<eng::GameObject> Board;
    eng::Ref<Market_Pose> Anim; // trigger "Deactive"
    std::vector<eng::Ref<eng::GameObject>> ItemObjs;
    std::vector<eng::Ref<eng::SpriteRenderer>> Sprites;
    std::vector<eng::Ref<eng::SpriteRenderer>> SpriteShadows;
    std::vector<eng::Ref<eng::GameObject>> ItemChecks;
    std::vector<eng::Ref<eng::GameObject>> WrongChecks;
    // Half the board's width and the room kept to the view's edge, world units.
    float HalfWidth = 1.9f;
    float EdgeMargin = 0.3f;

    void Active(const std::vector<eng::Ref<Market_Item>>& items);
    void Refresh(const std::vector<bool>& checks);
    void Done(const std::vector<bool>& checks);
    void Deactive();
    void OnEndDeactive();

    void start() override;
    void lateUpdate() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Board", Board).need("Anim", Anim).needEach("ItemObjs", ItemObjs).needEach("Sprites", Sprites)
            .needEach("SpriteShadows", SpriteShadows).needEach("ItemChecks", ItemChecks)
            .needEach("WrongChecks", WrongChecks);
    }

private:
    int m_hiding = 0; // a newer show cancels the pending hide
    float m_homeX = 0.0f; // where the board is authored, next to the customer
    bool m_hasHome = false;
};

} // namespace game
