/*
 * Turns an episode's street data into live objects: marker and arrow pools, a shop page, the
 * people, the street objects that come and go, and the points the player uses. buildStoryEpisode
 * drives it in a fixed order, because later steps use what earlier ones made: points need the
 * pools, and their jobs need the people and the start and end messages. People are kept in a map
 * by name, and through it points and jobs find their hosts. Visibility is left to event triggers
 * that placeShow puts on a separate holder, so they keep listening while their targets are off.
 */
#include "scenes/story/StoryPoints.h"

#include <map>
#include <string>

#include "scenes/story/StoryFigure.h"
#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider2D.h"
#include "game/dialogue/ConversationData.h"
#include "game/dialogue/MultiQuestionData.h"
#include "game/frame/MainManager.h"
#include "game/story/additive/E01_EndMessage.h"
#include "game/story/additive/E01_StartMessage.h"
#include "game/story/events/EventTrigger.h"
#include "game/story/events/EventTriggerBetween.h"
#include "game/story/points/InteractivePoint.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPManager.h"
#include "game/story/points/Story_IPVisual.h"
#include "game/story/points/Story_ItemArrow.h"
#include "game/story/points/Story_ItemArrows.h"
#include "game/story/progress/StoryStreetData.h"
#include "game/story/street/Story_NPC.h"
#include "game/story/street/Story_NPC_Move.h"
#include "game/story/points/Story_ShopPage.h"

namespace content::story {

using eng::Color;
using eng::Vec2;
using game::InteractivePoint;
using namespace content::ui;

namespace {

// Sizes of the two pools. Markers and arrows are built once up front and start switched off.
constexpr int kMarkers = 4;
constexpr int kArrows = 3;
// Shared by markers and arrows so that a marker and the arrow pointing to it use the same pair of
// colours.
constexpr Color kNormal = palette::saffron;
constexpr Color kGamePlay = palette::turquoise;

// Builds the marker pool. Each marker is a ring with a face and a mark on top, a button whose
// target graphic is the face, and a Story_IPVisual that receives the click and is listed in the
// manager.
void buildMarkers(eng::GameObject& root, game::Story_IPManager& manager, const ui::LayoutPage& L) {
    auto& canvas = makeCanvas(root, "Markers", 3);
    for (int i = 0; i < kMarkers; ++i) {
        auto& m = L.rect(canvas, "Marker" + std::to_string(i), "Marker", 0);
        auto& ring = makeFill(m, "Ring");
        // The whole disc takes the tap, its ring as well as its face.
        ring.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle);
        ring.getComponent<eng::Image>()->setColor(L["Ring"].fillOr(palette::paper));
        auto& face = L.rect(m, "Face");
        auto& faceImg = face.addComponent<eng::Image>();
        faceImg.setShape(eng::Image::Shape::Circle);
        // The mark lies over the face, so it must not catch the tap meant for the button beneath
        // it.
        L.label(face, "Mark").setRaycastTarget(false);
        auto& button = m.addComponent<eng::Button>();
        button.setTargetGraphic(&faceImg);
        auto& v = m.addComponent<game::Story_IPVisual>();
        v.MyRect = eng::RectTransform::of(m);
        v.Button = button;
        v.Canvas = canvas.getComponent<eng::Canvas>();
        // Only the face is handed over here; the ring keeps the colour given to it above.
        v.Images = {faceImg};
        v.NormalColor = kNormal;
        v.GamePlayColor = kGamePlay;
        v.Lift = 3.9f;
        (void)button.onClick.subscribe(m, eng::bind(v, &game::Story_IPVisual::OnClick));
        manager.Visuals.emplace_back(v);
        m.setActive(false);
    }
}

// Builds the arrow pool under one CanvasGroup, so that the arrows can be faded together. The outer
// rect and the picture inside it are handed over separately, which lets the arrow move one and
// turn the other.
void buildArrows(eng::GameObject& root, game::Story_ItemArrows& arrows, const ui::LayoutPage& L) {
    auto& canvas = makeCanvas(root, "ItemArrows", 4);
    arrows._canvasGroup = canvas.addComponent<eng::CanvasGroup>();
    for (int i = 0; i < kArrows; ++i) {
        auto& a = L.rect(canvas, "Arrow" + std::to_string(i), "Arrow", i);
        auto& visual = makeFill(a, "Visual");
        auto& disc = visual.addComponent<eng::Image>();
        // The picture points along +x: the way the arrow turns to face its marker.
        disc.setSprite("story/art/edge_arrow.png");
        disc.setRaycastTarget(false);
        auto& arrow = a.addComponent<game::Story_ItemArrow>();
        arrow._myRect = eng::RectTransform::of(a);
        arrow._visualRect = eng::RectTransform::of(visual);
        arrow._images = {disc};
        arrow.NormalColor = kNormal;
        arrow.GamePlayColor = kGamePlay;
        arrow.maxDistance = 40.0f;
        arrows._arrows.emplace_back(arrow);
        a.setActive(false);
    }
}

// Builds the purchase page. The component sits on the canvas and the visible page is a child of
// it, so hiding the page leaves the component and its button subscriptions in place. The canvas
// object owns the returned component.
game::Story_ShopPage& buildShopPage(eng::GameObject& root, const ui::LayoutPage& L) {
    auto& canvas = makeCanvas(root, "ShopPage", 20);
    auto& page = canvas.addComponent<game::Story_ShopPage>();
    auto& p = L.cover(canvas, "Page", "Dim");
    auto& panel = L.panel(p, "Panel");
    for (const char* name : {"Sparkle0", "Sparkle1"}) {
        auto& s = L.rect(panel, name);
        s.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
        s.getComponent<eng::Image>()->setColor(L[name].fillOr(palette::saffron));
        page.sparklesTransform.emplace_back(s);
    }
    auto& icon = L.rect(panel, "Icon");
    page._iconImage = icon.addComponent<eng::Image>();
    page._iconImage->setRaycastTarget(false);
    page._textTitle = L.label(panel, "Title");
    page._textTitle->setWrap(true);
    auto& buy = L.button(panel, "Buy");
    // The price is written into the Buy button's own label, found among its children, so the
    // button must have a Text.
    page._textPrice = buy.gameObject().getComponentInChildren<eng::Text>();
    page._textShort = L.label(panel, "Short");
    page._textShort->setWrap(true);
    // Hidden at the start, unlike the title and price, which show whenever the page does.
    page._textShort->gameObject().setActive(false);
    auto& cancel = L.button(panel, "Cancel");
    (void)buy.onClick.subscribe(canvas, eng::bind(page, &game::Story_ShopPage::OnBuyClick));
    (void)cancel.onClick.subscribe(canvas, eng::bind(page, &game::Story_ShopPage::OnCancelClick));
    page.BuyButton = buy;
    page.CancelButton = cancel;
    focusPage(p, &buy, &cancel);
    page.PageObj = p;
    p.setActive(false);
    return page;
}

} // namespace

namespace {

using Data = game::StoryStreetData;
using Cast = std::map<std::string, eng::Ref<eng::GameObject>>;

// An object named `name` anywhere below `g` (the dusk has a canvas of its own, outside the street).
eng::GameObject* findBelow(eng::GameObject& g, const std::string& name) {
    // Depth first, in child order, and the first match wins. If the first child A holds an X and
    // the second child is itself named X, the one inside A is returned. The starting object is not
    // tested.
    for (std::size_t i = 0; i < g.childCount(); ++i) {
        eng::GameObject& c = g.child(i);
        if (c.name() == name) return &c;
        if (eng::GameObject* deeper = findBelow(c, name)) return deeper;
    }
    return nullptr;
}

// On while `when.From` holds and `when.Until` does not. The trigger sits beside
// its object, not on it: a trigger on the object it switches off would stop
// listening and never switch it on again.
void placeShow(eng::GameObject& holder, eng::GameObject& target, const Data::Show& when, const std::string& name) {
    using namespace game::GameEvents;
    // With no events to wait for there is nothing to listen to, so no trigger is made and the
    // target stays as the caller left it.
    if (when.always()) return;
    if (!when.From.empty() && !when.Until.empty()) {
        auto& t = holder.createChild("Show_" + name).addComponent<EventTriggerBetween>();
        t.Event.StartName = when.From;
        t.Event.EndName = when.Until;
        t.Event.Objects = {eng::Ref<eng::GameObject>(target)};
        t.Event.GoActive = true;
        return;
    }
    // Exactly one event is set from here on. With only From the trigger switches the target on at
    // that event; with only Until it switches the target off, hence the two name prefixes and the
    // value of GoActive.
    auto& t = holder.createChild((when.From.empty() ? "Hide_" : "Show_") + name).addComponent<EventTrigger>();
    EventTrigger::EventClass e;
    e.Name = when.From.empty() ? when.Until : when.From;
    e.EvenInUpdate = true;
    e.Objects = {eng::Ref<eng::GameObject>(target)};
    e.GoActive = !when.From.empty();
    t.Events = {e};
}

// An empty path means that no conversation was asked for and gives null, without trying to load
// anything.
std::shared_ptr<const game::Conversation::ConversationData> talkAt(const std::string& path) {
    if (path.empty()) return nullptr;
    return game::Conversation::ConversationData::Load(path);
}

// Gives an empty reference both for an empty name and for a name not in the cast, so callers must
// test the result before using it.
eng::Ref<eng::GameObject> castObject(const Cast& cast, const std::string& name) {
    if (name.empty()) return nullptr;
    const auto it = cast.find(name);
    return it == cast.end() ? eng::Ref<eng::GameObject>() : it->second;
}

// Translates one job of the data into the job an InteractivePoint runs. The shared fields are set
// first, then each kind fills only its own and leaves the others at their defaults. Either message
// may be null when the episode has none.
InteractivePoint::Job makeJob(const Data::Job& d, const Cast& placed, game::E01_StartMessage* startMessage,
                              game::E01_EndMessage* endMessage) {
    using K = Data::JobKind;
    InteractivePoint::Job j;
    j.Name = d.Name;
    j.EndTrigger = d.EndEvent;
    j.ReachCheckPoint = d.ReachCheckPoint;
    j.Npc = castObject(placed, d.Npc);
    switch (d.Kind) {
    case K::Conversation:
        j.Type = InteractivePoint::JobType::Conversation;
        j.ConversationName = d.Conversation;
        j.Conversation = talkAt(d.Conversation);
        break;
    case K::Buy:
        j.Type = InteractivePoint::JobType::Buy;
        j.Item.Name = d.Item.Name;
        j.Item.Icon = d.Item.Icon;
        {
            // Each line of the title is shaped on its own; "$" stays the line break.
            std::string title;
            // For "A$B" the first pass finds the cut at 1, adds the shaped "A" and "$", and moves
            // from to 2; the second finds no cut, adds the shaped "B" and ends. A title ending in
            // "$" gets an empty last line, since substr at the very end is still valid.
            std::size_t from = 0;
            for (;;) {
                const std::size_t cut = d.Item.Title.find('$', from);
                title += fa(d.Item.Title.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
                if (cut == std::string::npos) break;
                title += "$";
                from = cut + 1;
            }
            j.Item.FarsiName = title;
        }
        j.Item.CoinPrice = d.Item.Price;
        j.Item.StartConversation = talkAt(d.Item.Start);
        j.Item.SuccessConversation = talkAt(d.Item.Success);
        j.Item.FailConversation = talkAt(d.Item.Fail);
        j.Item.Npc = castObject(placed, d.Item.Npc);
        break;
    case K::Market:
        // Without a start message the job still opens the market round, but nothing is attached to
        // its successful end.
        j.Type = InteractivePoint::JobType::GoMarketGamePlay;
        // Back from the round, the start message notes the day as worked.
        if (startMessage != nullptr)
            j.SuccesfullEndEvent = {eng::bindFn(*startMessage, [day = d.Day] {
                // The callback runs long after this function has returned, so it holds its own
                // copy of the day instead of a reference to the data. A job without a day skips
                // this step but still informs the MainManager.
                if (day) game::ShopDayTwist::Set(*day);
                if (game::MainManager* mm = game::MainManager::Instance.get()) mm->SetEventForEndMarketGame();
            })};
        break;
    case K::Question:
        j.Type = InteractivePoint::JobType::Question;
        j.Question = game::MultiQuestion::MultiQuestionData::Load(d.Question);
        break;
    case K::Additive:
        j.Type = InteractivePoint::JobType::ShowAdditive;
        j.AdditiveScene = d.Scene;
        // An empty text stays an empty string and skips the shaping.
        j.BlackLoadingStartCustomText = d.StartText.empty() ? std::string() : fa(d.StartText);
        j.BlackLoadingEndCustomText = d.EndText.empty() ? std::string() : fa(d.EndText);
        break;
    case K::EndEpisode:
        j.Type = InteractivePoint::JobType::Custom;
        if (endMessage != nullptr) j.SuccesfullEndEvent = {eng::bind(*endMessage, &game::E01_EndMessage::OnEnd)};
        else eng::Log::error(d.Where + ": an EndEpisode job, but the episode has no EndMessage; the job does nothing");
        break;
    }
    return j;
}

} // namespace

// Builds the whole episode under the given root and street and hands the shop page to gameplay.
// Keep the order: pools, people, switched objects, messages, points. Moving the points earlier
// would leave their hosts and job targets unresolved.
void buildStoryEpisode(const StreetParts& parts, game::Story_GamePlay& gameplay, const game::StoryStreetData& data, const ui::Layout& layout) {
    eng::GameObject& root = parts.root;
    eng::GameObject& street = parts.street;
    Cast placed;
    // The pools first: a point that is switched on at the start takes a marker at once.
    auto& manager = root.addComponent<game::Story_IPManager>();
    auto& arrows = root.addComponent<game::Story_ItemArrows>();
    buildMarkers(root, manager, ui::LayoutPage(layout, "markers"));
    buildArrows(root, arrows, ui::LayoutPage(layout, "markers"));
    gameplay.ShopPage = buildShopPage(root, ui::LayoutPage(layout, "purchase"));

    // Kept apart from the people and points it controls, so that switching one of them off does
    // not silence its trigger.
    auto& triggers = street.createChild("EpisodeTriggers");
    auto& castHost = street.createChild("Cast");
    for (const Data::CastMember& c : data.Cast) {
        auto& g = castHost.createChild(c.Name);
        g.transform().setLocalPosition({c.X, kGroundY, 0});
        StoryFigureLook& look = makeStoryFigure(g, avatarLook(c.Avatar), c.Height, -20);
        // Mirroring the person also mirrors everything parented to them, which the points below
        // have to allow for. Normal carries the same sign as this scale.
        if (c.FacingLeft) g.transform().setLocalScale({-1, 1, 1});
        auto& npc = g.addComponent<game::Story_NPC>();
        npc.Normal = c.FacingLeft ? -1.0f : 1.0f;
        if (!c.Moves.empty()) {
            auto& pose = g.addComponent<eng::Animator>();
            (void)pose.setController("anim/story/Character");
            look.Pose = pose;
            auto& move = g.addComponent<game::Story_NPC_Move>();
            move.m_animator = pose;
            move.m_speed = 0.45f;
            // Moves at X 2 with no event and at X 5 after "Go" put the person at 2, replacing the
            // cast X, and queue only the walk to 5. If several have no event, the last one sets
            // the starting place.
            for (const Data::CastMember::Move& m : c.Moves) {
                // A place with no event is where the person stands at the start.
                if (m.After.empty()) g.transform().setLocalPosition({m.X, kGroundY, 0});
                else move.Positions.push_back({m.X, m.After});
            }
        }
        // Recorded under the name that points and jobs use to refer to this person; a repeated
        // name would replace the earlier entry.
        placed[c.Name] = g;
        placeShow(triggers, g, c.When, "Cast_" + c.Name);
        // Switched on by its trigger when it has one that waits for an event.
        if (!c.When.From.empty()) g.setActive(false);
    }
    for (const Data::Switch& s : data.Switches) {
        eng::GameObject* g = findBelow(root, s.Object);
        if (g == nullptr) {
            // A wrong name in the data is reported with its place and skipped, so the rest of the
            // episode is still built.
            eng::Log::error(data.ResourcePath + ": " + s.Where + ".Object: the street has no object '" + s.Object + "'");
            continue;
        }
        placeShow(triggers, *g, s.When, s.Object);
        if (!s.When.From.empty()) g->setActive(false);
    }

    // Both messages are made before the points because the jobs bind callbacks to them; each
    // pointer stays null when the data has no such message.
    game::E01_StartMessage* startMessage = nullptr;
    if (data.StartMessage) {
        startMessage = &root.addComponent<game::E01_StartMessage>();
        startMessage->StartEvent = data.StartMessage->StartEvent;
        startMessage->EndEvent = data.StartMessage->EndEvent;
    }
    game::E01_EndMessage* endMessage = nullptr;
    if (data.EndMessage) {
        endMessage = &root.addComponent<game::E01_EndMessage>();
        endMessage->EndEvent = data.EndMessage->EndEvent;
        endMessage->Reward = data.EndMessage->Reward;
    }

    auto& points = street.createChild("Points");
    for (const Data::Point& d : data.Points) {
        // A point on a person stands with them, so it walks where they walk.
        eng::GameObject* host = &points;
        // On a person mirrored by -1, an offset of 1 becomes -1 here, and the mirroring turns it
        // back into +1 along the street.
        float x = d.X;
        if (eng::Ref<eng::GameObject> on = castObject(placed, d.At)) {
            host = on.get();
            // X is an offset along the street, whichever way the person faces.
            if (host->transform().localScale().x < 0.0f) x = -x;
        }
        auto& g = host->createChild("Point_" + d.Name);
        // A person already stands at ground height, so a point on them adds none; adding kGroundY
        // again would shift it twice.
        g.transform().setLocalPosition({x, host == &points ? kGroundY : 0.0f, 0});
        // Undo a person's mirroring: the marker and the near place are the street's.
        if (host != &points) g.transform().setLocalScale(host->transform().localScale());
        // The box is 2 wide and 4 high, and its centre is raised by 2 so that it stands on the
        // point's own position instead of reaching below it.
        auto& zone = g.addComponent<eng::BoxCollider2D>(Vec2{2.0f, 4.0f}, Vec2{0, 2.0f}, d.WalkIn);
        auto& p = g.addComponent<InteractivePoint>();
        p.ZoneCollider = zone;
        p.Where = data.ResourcePath + ".json: " + d.Where + " '" + d.Name + "'";
        // The two ways of use exclude each other: a walk-in point reacts to its zone, and any
        // other makes the player walk near first.
        p.IsTrigger = d.WalkIn;
        p.ForceToWalkNear = !d.WalkIn;
        p.NearPos = {d.NearX, 0, 0};
        p.MarkerLift = d.MarkerLift;
        // Jobs are added in the order of the data.
        for (const Data::Job& job : d.Jobs) p.Jobs.push_back(makeJob(job, placed, startMessage, endMessage));
        // Off until the triggers beside it decide: a point switched on at the start
        // would take a marker even when its events hide it a moment later.
        placeShow(triggers, g, d.When, "Point_" + d.Name);
        // A point that is always shown got no trigger above, so it has to stay on here; nothing in
        // this function would switch it on later.
        g.setActive(d.When.always());
    }
}

} // namespace content::story
