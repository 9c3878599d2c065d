/*
 * Floats signed price labels up from a point in the shop, reusing the labels in Items: ShowPrice
 * starts an idle one, its update lifts and fades it, and switching Root off makes it idle again.
 */
#include "game/market/Market_PriceLogger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/market/Market.h"
#include "game/text/MathHelper.h"

namespace game {

void Market_PriceLoggerItem::Active(int coin, bool add, eng::Vec2 pos) {
    if (_priceText) {
        _priceText->setText(MathHelper::GetSignedStringWithComma(add ? coin : -coin));
        _priceText->setColor(add ? AddColor : UseColor);
    }
    m_age = 0.0f;
    m_start = pos;
    Rect->setPositionOnCanvas(pos);
    Root->setActive(true);
}

bool Market_PriceLoggerItem::IsActive() const { return Root && Root->activeSelf(); }

void Market_PriceLoggerItem::OnEndAnimation() {
    Root->setActive(false);
}

void Market_PriceLoggerItem::update() {
    if (!IsActive()) return;
    m_age += eng::Time::deltaTime();
    Rect->setPositionOnCanvas(m_start + eng::Vec2{0, 70.0f * m_age});
    // Alpha stays 1 for the first 0.6 s, then falls evenly to 0 at FloatTime, which has to be
    // longer than 0.6.
    _priceText->setAlpha(m_age < 0.6f ? 1.0f : 1.0f - (m_age - 0.6f) / (FloatTime - 0.6f));
    if (m_age >= FloatTime) OnEndAnimation();
}

void Market_PriceLogger::ShowPrice(int price, bool add, eng::Vec3 worldPos) {
    for (auto& item : Items) {
        // Busy labels are passed over; when none is idle the price is not shown.
        if (!item || item->IsActive()) continue;
        eng::Vec2 at{};
        if (Market::Instance) at = Market::Instance->worldToUISpace(worldPos);
        item->Active(price, add, at);
        return;
    }
}

} // namespace game
