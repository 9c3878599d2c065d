#pragma once
// The list board above the counter: one slot per listed good, with ticks for
// delivered goods and crosses when the order is closed incomplete.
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

    void Active(const std::vector<eng::Ref<Market_Item>>& items);
    void Refresh(const std::vector<bool>& checks);
    void Done(const std::vector<bool>& checks);
    void Deactive();
    void OnEndDeactive();

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Board", Board).need("Anim", Anim).needEach("ItemObjs", ItemObjs).needEach("Sprites", Sprites)
            .needEach("SpriteShadows", SpriteShadows).needEach("ItemChecks", ItemChecks)
            .needEach("WrongChecks", WrongChecks);
    }

private:
    int m_hiding = 0; // a newer show cancels the pending hide
};

} // namespace game
