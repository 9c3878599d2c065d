/*
 * Builds the guided day's objects and gives them to one tutorial component: the HUD controls it
 * manages, five conversations, two dimming overlays on the canvas and three arrows in the shop.
 * The arrows begin hidden, and the market receives the component last. The HUD and the first good
 * must be built beforehand, because their handles and position are used here.
 */
#include "scenes/market/MarketTutorial.h"

#include <string>

#include "scenes/market/MarketShop.h"
#include "scenes/market/MarketKit.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Transform.h"
#include "game/dialogue/ConversationData.h"
#include "game/market/Market.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_Tutorial.h"
#include "game/market/Market_TutorialBlackPage.h"

namespace content::market {

using eng::Vec3;
using namespace content::ui;

namespace {

// One object carries the dim panel, the pose, the look that links the two and the page component.
game::Market_TutorialBlackPage& tutorialOverlay(eng::GameObject& canvas, const std::string& name, const ui::LayoutBox& dimBox) {
    auto& g = makeFill(canvas, name);
    auto& dim = addPanel(g, dimBox.fillOr(eng::Color::clear()), dimBox.radius);
    // The dim is only for show: touches pass through it to what lies below.
    dim.setRaycastTarget(false);
    auto& pose = g.addComponent<game::Market_Pose>();
    auto& look = g.addComponent<MarketDimLook>();
    look.Pose = pose;
    look.Dim = dim;
    auto& page = g.addComponent<game::Market_TutorialBlackPage>();
    page._obj = g;
    page._anim = pose;
    return page;
}

} // namespace

void buildMarketTutorial(game::Market& m, eng::GameObject& root, eng::GameObject& world, eng::GameObject& canvas, const MarketHud& hud,
                         game::Market_Item& firstItem, const ui::Layout& layout) {
    using game::Conversation::ConversationData;
    const ui::LayoutPage L(layout, "tutorial");
    auto& host = root.createChild("Tutorial");
    auto& hints = world.createChild("TutorialHints");
    auto& tut = host.addComponent<game::Market_Tutorial>();
    tut.UselessObjs.emplace_back(hud.pause);
    tut.MoveButtons.emplace_back(hud.walkLeft);
    tut.MoveButtons.emplace_back(hud.walkRight);
    tut.Tip01 = ConversationData::Load("conversations/Tip01");
    tut.Tip02 = ConversationData::Load("conversations/Tip02");
    tut.Tip03 = ConversationData::Load("conversations/Tip03");
    tut.Tip04 = ConversationData::Load("conversations/Tip04");
    tut.Tip05 = ConversationData::Load("conversations/Tip05");
    tut.FirstItem = firstItem;
    tut.Tip02Obj = tutorialOverlay(canvas, "TutorialDimCustomer", L["Dim"]);
    tut.Tip03Obj = tutorialOverlay(canvas, "TutorialDimBags", L["Dim"]);
    // Over the one-good bag and over the good.
    tut._pickBagHint = makeHintArrow(hints, "PickBagHint", {-11.7f, 0.25f, 0}, 90);
    // Read from the good itself, so the arrow follows if the shelf layout changes. With the good
    // at (-7.5, 1.2), the arrow lands at (-7.5, 1.95). The good must already be in place.
    const Vec3 at = firstItem.gameObject().transform().position();
    tut._pickItemHint = makeHintArrow(hints, "PickItemHint", {at.x, at.y + 0.75f, 0}, 90);
    // Beside the customer and inside his touch area: touching the arrow hands the bag over.
    tut._giveArrowHint = makeHintArrow(hints, "GiveHint", {kBuyX - 0.75f, -1.9f, 0}, 90);
    // Goes through the addresses of the fields, so the references already stored in the component
    // are the ones used.
    for (auto* h : {&tut._pickBagHint, &tut._pickItemHint, &tut._giveArrowHint}) (*h)->setActive(false);
    m.Tutorial = tut;
}

} // namespace content::market
