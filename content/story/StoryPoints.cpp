/*
 * Builds the playable points of the first story day: the marker and arrow pools, the purchase
 * page, and six interactive points with their jobs. Control runs through named events. Finishing
 * the shutter's job names Shop_Shutter_Open, which opens the bakery door and the bench;
 * Greeted_Baker then swaps the door for the bread, Bread_Bought brings up the shop door, and
 * First_Day_Done brings up the closing point. Points start inactive, and triggers on separate
 * objects switch them, so an event name must be spelled the same in the job that ends with it and
 * in the triggers that wait for it.
 */
#include "content/story/StoryPoints.h"

#include <string>

#include "content/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider2D.h"
#include "game/dialogue/ConversationData.h"
#include "game/frame/MainManager.h"
#include "game/story/E01_EndMessage.h"
#include "game/story/E01_StartMessage.h"
#include "game/story/EventTrigger.h"
#include "game/story/EventTriggerBetween.h"
#include "game/story/InteractivePoint.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/Story_IPManager.h"
#include "game/story/Story_IPVisual.h"
#include "game/story/Story_ItemArrow.h"
#include "game/story/Story_ItemArrows.h"
#include "game/story/Story_ShopPage.h"

namespace content::story {

using eng::Color;
using eng::Vec2;
using game::InteractivePoint;
using namespace content::ui;

namespace {

// Smaller than the six points built below, because their events stagger them. The bench is the one
// that overlaps the others, from the shutter's opening on.
constexpr int kMarkers = 4;
constexpr int kArrows = 3;
// Markers and arrows get the same pair of colours, so an arrow matches the marker it leads to.
constexpr Color kNormal = palette::saffron;
constexpr Color kGamePlay = palette::turquoise;

// Takes the bare name: "Bread_Thanks" loads story/conversations/Bread_Thanks. The data is shared
// and read-only.
std::shared_ptr<const game::Conversation::ConversationData> talk(const std::string& name) {
    return game::Conversation::ConversationData::Load("story/conversations/" + name);
}

// Creates the point switched off and returns it without jobs, so the caller can fill in Jobs
// before a trigger turns it on. The object is called "Point_" plus the name, and the triggers
// build their own names from that.
InteractivePoint& point(eng::GameObject& street, const std::string& name, float x, float groundY) {
    auto& g = street.createChild("Point_" + name);
    g.transform().setLocalPosition({x, groundY, 0});
    // The 2.0 offset is half the 4.0 height, so the zone stands on the ground line instead of
    // being centred on it.
    auto& zone = g.addComponent<eng::BoxCollider2D>(Vec2{2.0f, 4.0f}, Vec2{0, 2.0f}, false);
    auto& p = g.addComponent<InteractivePoint>();
    p.ZoneCollider = zone;
    p.Where = "Story_City: Point_" + name;
    p.ForceToWalkNear = true;
    p.NearPos = {1.4f, 0, 0};
    // Off until the triggers beside it decide: a point switched on at the start
    // would take a marker even when its events hide it a moment later.
    g.setActive(false);
    return p;
}

// One name serves as the job's name, the conversation's path and the data loaded for it, so the
// three cannot drift apart. `endTrigger` is the event other points wait for: "Greeted_Baker" here
// both retires the bakery door and brings up the bread.
InteractivePoint::Job conversationJob(const std::string& name, const std::string& endTrigger, bool reach) {
    InteractivePoint::Job j;
    j.Name = name;
    j.Type = InteractivePoint::JobType::Conversation;
    j.ConversationName = "story/conversations/" + name;
    j.Conversation = talk(name);
    j.EndTrigger = endTrigger;
    j.ReachCheckPoint = reach;
    return j;
}

// The trigger sits beside the point, not on it: a trigger on the object it
// switches off would stop listening and never switch it on again.
void showBetween(eng::GameObject& holder, InteractivePoint& p, const std::string& start, const std::string& end) {
    auto& t = holder.createChild("Show_" + p.gameObject().name()).addComponent<game::GameEvents::EventTriggerBetween>();
    t.Event.StartName = start;
    t.Event.EndName = end;
    t.Event.Objects = {eng::Ref<eng::GameObject>(p.gameObject())};
    t.Event.GoActive = true;
}

// For a point that waits for no start event. GoActive is the state the objects take on the event,
// so false hides; the day-end point below uses the same trigger class with true.
void hideWhen(eng::GameObject& holder, InteractivePoint& p, const std::string& event) {
    auto& t = holder.createChild("Hide_" + p.gameObject().name()).addComponent<game::GameEvents::EventTrigger>();
    game::GameEvents::EventTrigger::EventClass e;
    e.Name = event;
    e.EvenInUpdate = true;
    e.Objects = {eng::Ref<eng::GameObject>(p.gameObject())};
    e.GoActive = false;
    t.Events = {e};
}

void buildMarkers(eng::GameObject& root, game::Story_IPManager& manager) {
    auto& canvas = makeCanvas(root, "Markers", 3);
    for (int i = 0; i < kMarkers; ++i) {
        auto& m = makeRect(canvas, "Marker" + std::to_string(i), {0, 0}, {0, 0}, {88, 88});
        // Pivot at the bottom centre: the marker stands on its position and grows upwards from it.
        eng::RectTransform::of(m).setPivot({0.5f, 0.0f});
        auto& ring = makeFill(m, "Ring");
        ring.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
        ring.getComponent<eng::Image>()->setColor(palette::paper);
        // 72 inside the 88 marker leaves a ring 8 wide on each side.
        auto& face = makeRect(m, "Face", {0.5f, 0.5f}, {0, 0}, {72, 72});
        auto& faceImg = face.addComponent<eng::Image>();
        faceImg.setShape(eng::Image::Shape::Circle);
        makeLabel(face, "Mark", "!", 48, palette::ink, {0.5f, 0.5f}, {0, 2}, {72, 72}).setRaycastTarget(false);
        auto& button = m.addComponent<eng::Button>();
        // Ring and mark give up raycasts, which leaves the face to take the press and show the
        // button's state.
        button.setTargetGraphic(&faceImg);
        auto& v = m.addComponent<game::Story_IPVisual>();
        v.MyRect = eng::RectTransform::of(m);
        v.Button = button;
        v.Canvas = canvas.getComponent<eng::Canvas>();
        v.Images = {faceImg};
        v.NormalColor = kNormal;
        v.GamePlayColor = kGamePlay;
        // Shared by the whole pool; the bench, being low, sets a MarkerLift of its own.
        v.Lift = 3.9f;
        (void)button.onClick.subscribe(m, eng::bind(v, &game::Story_IPVisual::OnClick));
        manager.Visuals.emplace_back(v);
        // Stays off until a point takes it from the pool.
        m.setActive(false);
    }
}

void buildArrows(eng::GameObject& root, game::Story_ItemArrows& arrows) {
    auto& canvas = makeCanvas(root, "ItemArrows", 4);
    arrows._canvasGroup = canvas.addComponent<eng::CanvasGroup>();
    // The three heights come out as -40, 30 and 100; with arrows 24 high, that leaves 46 between
    // neighbours.
    for (int i = 0; i < kArrows; ++i) {
        // Stacked a little apart so two arrows on one side do not cover each other.
        auto& a = makeRect(canvas, "Arrow" + std::to_string(i), {0, 0.5f}, {56, -40.0f + 70.0f * static_cast<float>(i)}, {24, 24});
        // The picture has its own rect so that it can turn while the arrow's rect keeps its
        // orientation.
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

// The component sits on the canvas, while only the "Page" child is switched off. The page can
// therefore be hidden and shown again without deactivating the object its script and button
// callbacks belong to.
game::Story_ShopPage& buildShopPage(eng::GameObject& root) {
    auto& canvas = makeCanvas(root, "ShopPage", 20);
    auto& page = canvas.addComponent<game::Story_ShopPage>();
    auto& p = makeFill(canvas, "Page");
    addPanel(p, Color(0.04f, 0.03f, 0.06f, 0.6f), 0);
    auto& panel = makeFramedPanel(p, "Panel", {0.5f, 0.5f}, {0, 0}, {480, 500});
    // Sizes are 170 and 140 with alpha 0.35 and 0.55, so the halo gets brighter towards the icon.
    for (int i = 0; i < 2; ++i) {
        // A halo behind the item (centred: the page turns it about its middle).
        auto& s = makeRect(panel, "Sparkle" + std::to_string(i), {0.5f, 0.5f}, {0, 150}, {170.0f - 30.0f * static_cast<float>(i), 170.0f - 30.0f * static_cast<float>(i)});
        s.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
        s.getComponent<eng::Image>()->setColor(Color::hex(0xFFE27A, 0.35f + 0.2f * static_cast<float>(i)));
        page.sparklesTransform.emplace_back(s);
    }
    // Same centre as the sparkles and made after them, so the 130 icon is drawn on top.
    auto& icon = makeRect(panel, "Icon", {0.5f, 0.5f}, {0, 150}, {130, 130});
    page._iconImage = icon.addComponent<eng::Image>();
    page._iconImage->setRaycastTarget(false);
    page._textTitle = makeLabel(panel, "Title", "", 38, palette::ink, {0.5f, 0.5f}, {0, 30}, {420, 110});
    page._textTitle->setWrap(true);
    auto& buy = makeButton(panel, "Buy", "", {0.5f, 0.0f}, {0, 130}, {360, 84});
    // The price is the buy button's own label, created empty above and looked up here so the page
    // can write to it.
    page._textPrice = buy.gameObject().getComponentInChildren<eng::Text>();
    auto& cancel = makeButton(panel, "Cancel", fa("نه، بعداً"), {0.5f, 0.0f}, {0, 36}, {240, 70}, palette::pomegranate);
    (void)buy.onClick.subscribe(canvas, eng::bind(page, &game::Story_ShopPage::OnBuyClick));
    (void)cancel.onClick.subscribe(canvas, eng::bind(page, &game::Story_ShopPage::OnCancelClick));
    page.BuyButton = buy;
    page.CancelButton = cancel;
    page.PageObj = p;
    p.setActive(false);
    return page;
}

} // namespace

void buildStoryPoints(eng::GameObject& root, eng::GameObject& street, eng::GameObject& baker, game::Story_GamePlay& gameplay,
                      const StoryPointsPlaces& at) {
    // The pools first: a point that is switched on at the start takes a marker at once.
    auto& manager = root.addComponent<game::Story_IPManager>();
    auto& arrows = root.addComponent<game::Story_ItemArrows>();
    buildMarkers(root, manager);
    buildArrows(root, arrows);
    gameplay.ShopPage = buildShopPage(root);

    // Separate parents keep the triggers active whatever happens to the points.
    auto& points = street.createChild("Points");
    auto& triggers = street.createChild("PointTriggers");

    // Our shop's shutter: the first thing of the day.
    InteractivePoint& shutter = point(points, "Shutter", at.shopX - 0.75f, at.groundY);
    shutter.Jobs = {conversationJob("Shutter_Open", "Shop_Shutter_Open", false)};
    hideWhen(triggers, shutter, "Shop_Shutter_Open");

    // The bakery's door, until the baker has been greeted.
    InteractivePoint& hello = point(points, "BakeryDoor", at.bakeryX, at.groundY);
    hello.Jobs = {conversationJob("Baker_Hello", "Greeted_Baker", true)};
    showBetween(triggers, hello, "Shop_Shutter_Open", "Greeted_Baker");

    // The baker outside sells the bread.
    InteractivePoint& bread = point(points, "Bread", at.bakeryX + 2.6f, at.groundY);
    InteractivePoint::Job buy;
    buy.Name = "Bread";
    buy.Type = InteractivePoint::JobType::Buy;
    buy.Item.Name = "Bread";
    buy.Item.Icon = "market/goods/bread.png";
    // Each part goes through fa() on its own; the "$" between them stays outside both calls.
    buy.Item.FarsiName = fa("نان سنگک تازه") + "$" + fa("از تنور نانوایی");
    buy.Item.CoinPrice = 30;
    // Both outcomes are loaded while the street is built, not at the moment of purchase.
    buy.Item.SuccessConversation = talk("Bread_Thanks");
    buy.Item.FailConversation = talk("Bread_Later");
    buy.Item.Npc = baker;
    buy.EndTrigger = "Bread_Bought";
    buy.ReachCheckPoint = true;
    bread.Jobs = {buy};
    showBetween(triggers, bread, "Greeted_Baker", "Bread_Bought");

    // The bench by the shop: a memory told on top of the street.
    InteractivePoint& bench = point(points, "Bench", at.benchX, at.groundY);
    bench.MarkerLift = 1.6f; // just over the seat
    // This job names no end event, so the bench stays until Bench_Memory_Told is raised from
    // outside this function.
    InteractivePoint::Job memory;
    memory.Name = "BenchMemory";
    memory.Type = InteractivePoint::JobType::ShowAdditive;
    memory.AdditiveScene = "Story_E00_BenchMemory";
    memory.BlackLoadingStartCustomText = fa("روی نیمکت می‌نشینی و چشم‌هایت را می‌بندی...");
    memory.BlackLoadingEndCustomText = fa("برمی‌گردی به کوچه");
    bench.Jobs = {memory};
    showBetween(triggers, bench, "Shop_Shutter_Open", "Bench_Memory_Told");

    // The first day's end: the round is behind, the day is closed here.
    auto& dayEnd = root.addComponent<game::E01_EndMessage>();
    dayEnd.EndEvent = "E00_Test_End";
    dayEnd.Reward = 200;
    auto& startMessage = root.addComponent<game::E01_StartMessage>();
    // The same two events bound the shop door's window below; change them together.
    startMessage.StartEvent = "Bread_Bought";
    startMessage.EndEvent = "First_Day_Done";
    // Shares the shutter's spot. The two do not compete, as the shutter is hidden by the day's
    // first event and this one waits for First_Day_Done.
    InteractivePoint& close = point(points, "DayEnd", at.shopX - 0.75f, at.groundY);
    InteractivePoint::Job closeJob;
    closeJob.Name = "CloseTheDay";
    closeJob.Type = InteractivePoint::JobType::Custom;
    closeJob.SuccesfullEndEvent = {eng::bind(dayEnd, &game::E01_EndMessage::OnEnd)};
    close.Jobs = {closeJob};
    // Written out by hand because showBetween needs an end event, and this point has none once it
    // appears.
    auto& showClose = triggers.createChild("Show_Point_DayEnd").addComponent<game::GameEvents::EventTrigger>();
    game::GameEvents::EventTrigger::EventClass afterDay;
    afterDay.Name = "First_Day_Done";
    afterDay.EvenInUpdate = true;
    afterDay.Objects = {eng::Ref<eng::GameObject>(close.gameObject())};
    afterDay.GoActive = true;
    showClose.Events = {afterDay};

    // With the bread home, the shop's door leads to the day's work.
    InteractivePoint& door = point(points, "ShopDoor", at.shopX + 1.6f, at.groundY);
    InteractivePoint::Job work;
    work.Name = "GoToWork";
    work.Type = InteractivePoint::JobType::GoMarketGamePlay;
    // Back from the round, the street notes the day as worked.
    work.SuccesfullEndEvent = {eng::bindFn(startMessage, [] {
        // Without a MainManager the callback does nothing and the day is not noted.
        if (game::MainManager* mm = game::MainManager::Instance.get()) mm->SetEventForEndMarketGame();
    })};
    door.Jobs = {work};
    // Between the bread and the day's end.
    showBetween(triggers, door, "Bread_Bought", "First_Day_Done");
}

} // namespace content::story
