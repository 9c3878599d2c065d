/*
 * Builds the shop's sign and its lamps, three looks each, and lists them as upgrades on one
 * Market_Upgrades component. The looks of a part stand on the same spot as alternatives for one
 * place. Each look's root carries a picture of its own, with the remaining shapes as children. A
 * part is filled in as a local value first, and both are handed to the component at the end.
 */
#include "scenes/market/MarketShopParts.h"

#include <algorithm>
#include <string>

#include "scenes/market/MarketParts.h"
#include "scenes/market/MarketKit.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/market/Market_Upgrades.h"

namespace content::market {

using eng::Color;
using eng::SpriteShape;
using eng::Vec2;
using namespace content::ui;

void buildMarketShopParts(eng::GameObject& world) {
    auto& partsObj = world.createChild("ShopParts");
    auto& parts = partsObj.addComponent<game::Market_Upgrades>();
    {
        game::Market_Upgrades::Upgrade sign;
        sign.Name = "Sign";
        sign.FarsiName = fa("تابلو");
        // Aimed a little below the sign, whose looks hang at y 4.4.
        sign.CameraPos = {-3.0f, 4.0f, 0};
        sign.CameraZoom = 2.6f;
        // A painted board: a shopping bag between two pomegranates, framed more richly with each look.
        const Color boards[] = {Color::hex(0x8A6A50), palette::turquoise, palette::saffron};
        // Indexed by look together with the board colours, so both lists need an entry for each
        // pass of the loop.
        const Color frames[] = {Color::hex(0x5A4030), Color::hex(0x1B5E5A), Color::hex(0x8A4B2A)};
        for (int i = 0; i < 3; ++i) {
            // The board widens with each look: 5.5, 6.5, then 7.5. The frame and the row of lights
            // are measured from this width.
            const float w = 5.5f + static_cast<float>(i);
            auto& look = partsObj.createChild("Sign" + std::to_string(i));
            look.transform().setPosition({-3.0f, 4.4f, 0});
            // The frame is the look's own picture, so the upgrade page can make it glow.
            look.addComponent<eng::SpriteRenderer>(SpriteShape::RoundedRectangle, Vec2{w + 0.25f, 1.35f}, frames[i]).setSortingOrder(2);
            makeShape(look, "Board", SpriteShape::RoundedRectangle, {0, 0, 0}, {w, 1.1f}, boards[i], 3);
            makeShape(look, "Bag", SpriteShape::RoundedRectangle, {0, -0.08f, 0}, {0.6f, 0.62f}, Color::hex(0xF3E3C3), 4);
            makeShape(look, "Handle", SpriteShape::Circle, {0, 0.26f, 0}, {0.34f, 0.3f}, Color::hex(0xF3E3C3), 4);
            // Painted in the board's colour so that the handle reads as a ring. It has to follow
            // the board if that colour changes.
            makeShape(look, "HandleHole", SpriteShape::Circle, {0, 0.26f, 0}, {0.18f, 0.16f}, boards[i], 4);
            for (float side : {-1.0f, 1.0f}) {
                makeShape(look, "Fruit", SpriteShape::Circle, {side * 1.1f, 0, 0}, {0.5f, 0.5f}, palette::pomegranate, 4);
                makeShape(look, "Crown", SpriteShape::Rectangle, {side * 1.1f, 0.27f, 0}, {0.14f, 0.12f}, Color::hex(0x6B2A1F), 5);
            }
            // No lights on the first look, four on the second and eight on the third.
            for (int d = 0; d < i * 4; ++d) { // the richer looks carry little lights along the frame
                // Spreads the lights evenly, leaving 0.35 free at either end. The second look, 6.5
                // wide, has its four lights from -2.9 to 2.9. Dividing by the count less one puts
                // the last light exactly on the right end, and max keeps that divisor above zero.
                const float x = -0.5f * w + 0.35f + (w - 0.7f) * static_cast<float>(d) / static_cast<float>(std::max(1, i * 4 - 1));
                makeShape(look, "Light", SpriteShape::Circle, {x, 0.6f, 0}, {0.16f, 0.16f}, Color::hex(0xFFF1B5), 5);
            }
            // The last value rises by 300 a look: 200, 500, 800.
            sign.States.push_back({std::to_string(i), &look, nullptr, 200 + 300 * i});
        }
        game::Market_Upgrades::Upgrade lamp;
        lamp.Name = "Lamps";
        lamp.FarsiName = fa("چراغ‌ها");
        lamp.CameraPos = {-8.6f, 3.0f, 0};
        lamp.CameraZoom = 2.4f;
        // A hanging lamp: a bare bulb, then a shaded warm lamp, then a brass one with its glow.
        for (int i = 0; i < 3; ++i) {
            // Scales the bulb, glow and shade by 1.0, 1.25 and 1.5; the cord keeps its size.
            const float k = 1.0f + 0.25f * static_cast<float>(i);
            auto& look = partsObj.createChild("Lamp" + std::to_string(i));
            look.transform().setPosition({-8.6f, 3.4f, 0});
            // The bulb is the look's own picture, so the upgrade page can make it glow.
            look.addComponent<eng::SpriteRenderer>(SpriteShape::Circle, Vec2{0.42f * k, 0.42f * k},
                                                   Color::hex(i == 0 ? 0xFFF6D5 : 0xFFE27A))
                .setSortingOrder(3);
            // Reaches from 0.3 to 1.9 above the bulb's centre, so its lower end is hidden behind
            // the socket or the shade, which are drawn at a higher order.
            makeShape(look, "Cord", SpriteShape::Rectangle, {0, 1.1f, 0}, {0.06f, 1.6f}, Color::hex(0x3B2A20), 2);
            if (i > 0)
                makeShape(look, "Glow", SpriteShape::Circle, {0, -0.05f, 0}, {1.9f * k, 1.9f * k}, Color::hex(0xFFE27A, 0.28f), 1);
            if (i > 0) {
                const Color shade = i == 1 ? Color::hex(0x2C7DA0) : Color::hex(0xB8862B);
                makeShape(look, "Shade", SpriteShape::RoundedRectangle, {0, 0.28f, 0}, {0.95f * k, 0.4f * k}, shade, 4);
                makeShape(look, "Cap", SpriteShape::RoundedRectangle, {0, 0.1f + 0.42f * k, 0}, {0.3f, 0.18f}, shade, 4);
            } else {
                makeShape(look, "Socket", SpriteShape::Rectangle, {0, 0.28f, 0}, {0.2f, 0.22f}, Color::hex(0x5B6770), 4);
            }
            // Here the values are 150, 400 and 650.
            lamp.States.push_back({std::to_string(i), &look, nullptr, 150 + 250 * i});
        }
        // The braces copy both parts, so this must come after their States are filled; a look
        // added to the locals later would not reach the component.
        parts.Upgrades = {sign, lamp};
    }
}

} // namespace content::market
