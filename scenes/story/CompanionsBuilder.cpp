/*
 * Places the story companions on the street and gives them their buy buttons. Each companion
 * becomes one host with a child figure per stage, plus a deal for each stage whose number is not
 * 0. The buttons live on a separate canvas, and a shared StoryCompanionTags component gets the
 * figure, button, lift and price of each. A click goes straight to the companion's BuyStage with
 * the stage index, so the order of the stages in the data matters throughout.
 */
#include "scenes/story/CompanionsBuilder.h"

#include <string>

#include "scenes/story/StoryCompanionTags.h"
#include "scenes/ui/Drawing.h"
#include "scenes/story/StreetParts.h"
#include "scenes/story/StoryFigure.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/dialogue/ConversationData.h"
#include "game/story/companions/Story_Companion.h"
#include "game/text/MathHelper.h"

namespace content::story {

using game::Conversation::ConversationData;
using Data = game::StoryCompanionsData;
using namespace content::ui;

namespace {

constexpr int kFigureOrder = 16;

// A group draws nothing itself: it becomes an empty child, and its parts are placed relative to
// it. With a group at (2, 1), a part at (0.5, 0) ends up at (2.5, 1) from the host.
void drawParts(eng::GameObject& host, const std::vector<Data::Part>& parts) {
    for (const Data::Part& p : parts) {
        if (p.isGroup()) {
            auto& group = host.createChild(p.Name);
            group.transform().setLocalPosition({p.At.x, p.At.y, 0});
            drawParts(group, p.Parts);
            continue;
        }
        auto& r = makeShape(host, p.Name, p.Shape, {p.At.x, p.At.y, 0}, p.Size, p.Colour, p.Order);
        if (p.Corner > 0.0f) r.setCornerRadius(p.Corner);
    }
}

// An empty path gives a null pointer without trying to load, so a deal may hold no conversation or
// no thanks.
std::shared_ptr<const ConversationData> conversation(const std::string& resourcePath) {
    return resourcePath.empty() ? nullptr : ConversationData::Load(resourcePath);
}

// The buy button of one stage: its word and its price, one line.
eng::Button& tagButton(eng::GameObject& canvas, const std::string& name, const Data::Stage& stage) {
    return makeButton(canvas, name, fa(stage.Tag) + "  " + MathHelper::GetStringWithComma(stage.Price), {0.5f, 0.5f}, {0, 0}, {170, 56}, palette::turquoise);
}

void placeCompanion(eng::GameObject& street, eng::GameObject& canvas, StoryCompanionTags& tags, const Data::Companion& c) {
    auto& host = street.createChild(c.Name);
    host.transform().setLocalPosition({c.X, kGroundY, 0});
    // Mirroring the host flips every stage figure and its drawn parts together.
    if (c.FacingLeft) host.transform().setLocalScale({-1, 1, 1});
    auto& who = host.addComponent<game::Story_Companion>();
    who.Name = c.Name;
    who.StartEvent = c.StartEvent;
    const game::Conversation::AvatarLook look = avatarLook(c.Avatar);
    for (const Data::Stage& s : c.Stages) {
        auto& g = host.createChild(c.Name + "_" + std::to_string(s.Number));
        makeStoryFigure(g, look, c.Height, kFigureOrder);
        drawParts(g, s.Art);
        // Added before the skip below, so Javads keeps one entry per stage, in the same order as
        // Stages; the button loop relies on that.
        who.Javads.emplace_back(g);
        if (s.Number == 0) continue;
        game::Story_Companion::Deal deal;
        deal.Conversation = conversation(s.Conversation);
        // The item's name counts one above the stage number: stage number 1 gives the companion's
        // name followed by 2.
        deal.Item = {c.Name + std::to_string(s.Number + 1), s.Icon, fa(s.Title), s.Price, conversation(s.Thanks)};
        who.Deals.push_back(std::move(deal));
    }
    // Each stage but the last carries the button that buys the next one.
    for (std::size_t k = 1; k < c.Stages.size(); ++k) {
        // For k = 1 the button is named with _Buy2, shows the tag and price of Stages[1], is
        // paired with the figure Javads[0] and calls BuyStage(1). A companion with fewer than two
        // stages gets no button.
        auto& b = tagButton(canvas, c.Name + "_Buy" + std::to_string(k + 1), c.Stages[k]);
        const int stage = static_cast<int>(k);
        (void)b.onClick.subscribe(canvas, eng::bindFn(&who, [&who, stage] { who.BuyStage(stage); }));
        who.BuyTags.emplace_back(b.gameObject());
        tags.Tags.push_back({who.Javads[k - 1], b.gameObject(), c.TagLift, c.Stages[k].Price});
        b.gameObject().setActive(false);
    }
}

} // namespace

void buildCompanions(eng::GameObject& root, eng::GameObject& street, const Data& companions) {
    // Under the HUD, over the signs.
    auto& canvas = makeCanvas(root, "CompanionTags", 3);
    auto& tags = canvas.addComponent<StoryCompanionTags>();
    tags.Canvas = canvas.getComponent<eng::Canvas>();
    for (const Data::Companion& c : companions.Companions) placeCompanion(street, canvas, tags, c);
}

} // namespace content::story
