/*
 * Declares a pool of floating labels and the logger that picks from it; a label counts as free
 * while its Root is inactive, so no separate busy flag has to be kept in step.
 */
#pragma once
// Floating labels of every coin movement of the round ("+" or "-" and the amount).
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

class Market_PriceLoggerItem final : public eng::Component {
public:
    static constexpr float FloatTime = 1.0f; // the float-up animation's length
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::RectTransform> Rect;
    eng::Ref<eng::Text> _priceText;
    eng::Color AddColor{0.1f, 0.8f, 0.2f, 1};
    eng::Color UseColor{0.9f, 0.15f, 0.15f, 1};

    void Active(int coin, bool add, eng::Vec2 pos);
    [[nodiscard]] bool IsActive() const;
    void OnEndAnimation();
    void update() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Root", Root).need("Rect", Rect).need("_priceText", _priceText);
    }

private:
    // Seconds since Active; the height and the fade are both worked out from it.
    float m_age = 0.0f;
    // Canvas position at age 0. The rise is added to it afresh each frame, so rounding does not
    // build up.
    eng::Vec2 m_start{};
};

class Market_PriceLogger final : public eng::Component {
public:
    // The size of this list is the number of labels that can float at the same time.
    std::vector<eng::Ref<Market_PriceLoggerItem>> Items;
    void ShowPrice(int price, bool add, eng::Vec3 worldPos);
    void requiredRefs(eng::RefCheck& check) const override { check.needEach("Items", Items); }
};

} // namespace game
