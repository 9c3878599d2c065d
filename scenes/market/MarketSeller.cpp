/*
 * Builds the shopkeeper and the counter he stands behind. His logic sits on an object under root,
 * while his figure and the counter belong to world, and references join the two halves. The
 * character holds the figure's animation, the movement holds the character, and both the seller
 * and his stops hold the movement. The market receives the seller and the stops, and the caller
 * gets the figure.
 */
#include "scenes/market/MarketSeller.h"

#include "scenes/market/MarketParts.h"
#include "scenes/market/MarketShop.h"
#include "scenes/market/MarketKit.h"
#include "engine/core/Transform.h"
#include "game/dialogue/PlayerVoice.h"
#include "game/market/Character.h"
#include "game/market/Market.h"
#include "game/market/Market_CharacterMovement.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_SellerStops.h"

namespace content::market {

using eng::Color;
using eng::SpriteShape;
using namespace content::ui;

eng::GameObject& buildMarketSeller(eng::GameObject& root, eng::GameObject& world, game::Market& market) {
    // The seller.
    auto& sellerObj = root.createChild("Seller");
    auto& fig = world.createChild("SellerFigure");
    // His starting x of -1.5 is also one of the stops below.
    fig.transform().setPosition({-1.5f, kSellerY, 0});
    // Hamid, as the street and his conversations draw him.
    FigureStyle drawn;
    drawn.apron = true;
    const FigureStyle sellerStyle = styleOf("dialogue/avatars/Seller", drawn);
    auto& character = fig.addComponent<game::Character>();
    character.Anim = makeFigure(fig, sellerStyle, 20);
    character.StepValue = 7.0f;
    auto& move = sellerObj.addComponent<game::Market_CharacterMovement>();
    move.BaseCharacter = character;
    auto& seller = sellerObj.addComponent<game::Market_Seller>();
    seller._character = move;
    seller.IsControllWithKeys = true;
    // The hand is a child of the figure, so its local offset travels with him as he walks.
    seller.HandPoint = &fig.createChild("Hand");
    seller.HandPoint->transform().setLocalPosition({0.5f, 1.6f, 0});
    auto& sellerVoice = sellerObj.addComponent<game::PlayerVoice>();
    addVoices(sellerVoice, "seller");
    seller.Voice = sellerVoice;
    seller.GiveSfx = sfx(sellerObj, "Give", "market/audio/give.wav", 0.36);
    auto& stops = sellerObj.addComponent<game::Market_SellerStops>();
    // The stops follow the shop's layout: -7.5 to 1.5 in steps of 1.5 are the seven goods columns,
    // and -11.0 is the middle bag. Move goods or bags, and these must move too.
    stops.Stops = {-11.0f, -7.5f, -6.0f, -4.5f, -3.0f, -1.5f, 0.0f, 1.5f, 4.5f, 8.3f};
    stops.Seller = move;
    market.seller = seller;
    market._sellerStops = stops;

    // The counter in front of the seller.
    // It runs past the seller's walking limits, so his legs never show beside it.
    makeShape(world, "Counter", SpriteShape::RoundedRectangle, {-2.1f, -3.0f, 0}, {21.4f, 2.3f}, Color::hex(0xA0522D), 50);
    makeShape(world, "CounterTop", SpriteShape::RoundedRectangle, {-2.1f, -1.85f, 0}, {21.8f, 0.35f}, Color::hex(0x6B3A1F), 51);
    // One 3.0 step left of the loop's first panel, so the row stays even.
    makeShape(world, "EndPanel", SpriteShape::RoundedRectangle, {-10.5f, -3.1f, 0}, {2.4f, 1.5f}, Color::hex(0xB8683A), 52);
    for (int i = 0; i < 6; ++i)
        makeShape(world, "Panel", SpriteShape::RoundedRectangle, {-7.5f + 3.0f * static_cast<float>(i), -3.1f, 0}, {2.4f, 1.5f},
                  Color::hex(0xB8683A), 52);
    return fig;
}

} // namespace content::market
