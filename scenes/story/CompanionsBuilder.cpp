#include "scenes/story/CompanionsBuilder.h"

#include <string>

#include "scenes/story/StoryCompanionTags.h"
#include "scenes/story/StoryDrawing.h"
#include "scenes/story/StoryFigure.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/dialogue/ConversationData.h"
#include "game/story/companions/Story_Farid.h"
#include "game/story/companions/Story_Javad.h"

namespace content::story {

using eng::Color;
using eng::SpriteShape;
using eng::Vec2;
using eng::Vec3;
using game::Conversation::ConversationData;
using namespace content::ui;

namespace {

constexpr float kGroundY = -3.0f;
constexpr float kJavadX = -5.2f;  // by our shop's left corner
constexpr float kFaridX = 12.4f;  // before the fruit shop

eng::GameObject& stage(eng::GameObject& host, const std::string& name, const std::string& avatar, float height) {
    auto& g = host.createChild(name);
    makeStoryFigure(g, avatarLook(avatar), height, 16);
    return g;
}

void wheel(eng::GameObject& g, float x, float r, int order) {
    shape(g, "Tyre", SpriteShape::Circle, {x, r, 0}, {2 * r, 2 * r}, Color::hex(0x1E2228), order);
    shape(g, "Rim", SpriteShape::Circle, {x, r, 0}, {1.4f * r, 1.4f * r}, Color::hex(0xCFD5DC), order + 1);
    shape(g, "Hub", SpriteShape::Circle, {x, r, 0}, {0.4f * r, 0.4f * r}, Color::hex(0x2E3440), order + 2);
}

// Javad draws customers: a hand sign, then a sandwich board, then balloons and a hat as well.
void javadStages(eng::GameObject& host, std::vector<eng::Ref<eng::GameObject>>& out) {
    const std::string av = "dialogue/avatars/Javad";
    auto& s0 = stage(host, "Javad_0", av, 2.1f);
    shape(s0, "Stick", SpriteShape::Rectangle, {0.55f, 1.5f, 0}, {0.07f, 1.6f}, Color::hex(0x6B4A2B), 22);
    shape(s0, "Sign", SpriteShape::RoundedRectangle, {0.55f, 2.35f, 0}, {0.9f, 0.55f}, palette::saffron, 23).setCornerRadius(0.08f);
    shape(s0, "Dot", SpriteShape::Circle, {0.55f, 2.35f, 0}, {0.22f, 0.22f}, palette::pomegranate, 24);

    auto& s1 = stage(host, "Javad_1", av, 2.1f);
    shape(s1, "BoardRim", SpriteShape::RoundedRectangle, {0, 0.95f, 0}, {1.05f, 1.05f}, palette::frame, 22).setCornerRadius(0.1f);
    shape(s1, "Board", SpriteShape::RoundedRectangle, {0, 0.95f, 0}, {0.9f, 0.9f}, palette::paper, 23).setCornerRadius(0.08f);
    shape(s1, "Mark", SpriteShape::Circle, {0, 1.05f, 0}, {0.4f, 0.4f}, palette::turquoise, 24);
    shape(s1, "Line", SpriteShape::Rectangle, {0, 0.7f, 0}, {0.6f, 0.08f}, palette::pomegranate, 24);

    auto& s2 = stage(host, "Javad_2", av, 2.1f);
    shape(s2, "BoardRim", SpriteShape::RoundedRectangle, {0, 0.95f, 0}, {1.05f, 1.05f}, palette::frame, 22).setCornerRadius(0.1f);
    shape(s2, "Board", SpriteShape::RoundedRectangle, {0, 0.95f, 0}, {0.9f, 0.9f}, palette::saffron, 23).setCornerRadius(0.08f);
    shape(s2, "Mark", SpriteShape::Circle, {0, 1.05f, 0}, {0.4f, 0.4f}, palette::pomegranate, 24);
    shape(s2, "Hat", SpriteShape::RoundedRectangle, {0, 2.2f, 0}, {0.7f, 0.32f}, palette::pomegranate, 25).setCornerRadius(0.12f);
    shape(s2, "Pompom", SpriteShape::Circle, {0, 2.4f, 0}, {0.18f, 0.18f}, palette::paper, 26);
    const Color balloons[] = {palette::pomegranate, palette::turquoise, palette::saffron, Color::hex(0x8E5BB0)};
    for (int i = 0; i < 4; ++i) {
        const float bx = 0.7f + 0.32f * static_cast<float>(i % 2) - 0.1f * static_cast<float>(i / 2);
        const float by = 2.9f + 0.42f * static_cast<float>(i / 2) + 0.12f * static_cast<float>(i % 2);
        shape(s2, "String", SpriteShape::Rectangle, {(0.55f + bx) / 2, (1.3f + by) / 2, 0}, {0.02f, by - 1.3f}, Color::hex(0xEEEEEE), 21);
        shape(s2, "Balloon", SpriteShape::Circle, {bx, by, 0}, {0.42f, 0.52f}, balloons[i], 22);
    }
    out = {s0, s1, s2};
}

// Farid delivers: on foot with a bag, then by bicycle, then by motorbike with a box.
void faridStages(eng::GameObject& host, std::vector<eng::Ref<eng::GameObject>>& out) {
    const std::string av = "dialogue/avatars/Farid";
    auto& s0 = stage(host, "Farid_0", av, 2.5f);
    shape(s0, "Bag", SpriteShape::RoundedRectangle, {0.55f, 0.85f, 0}, {0.55f, 0.6f}, Color::hex(0xE9D8B4), 22).setCornerRadius(0.06f);
    shape(s0, "Bread", SpriteShape::RoundedRectangle, {0.5f, 1.2f, 0}, {0.16f, 0.4f}, Color::hex(0xC9822E), 21).setCornerRadius(0.07f);

    auto& s1 = stage(host, "Farid_1", av, 2.5f);
    auto& bike = s1.createChild("Bicycle");
    bike.transform().setLocalPosition({1.35f, 0, 0});
    wheel(bike, -0.55f, 0.38f, 12);
    wheel(bike, 0.55f, 0.38f, 12);
    shape(bike, "Frame", SpriteShape::Rectangle, {0, 0.62f, 0}, {1.1f, 0.07f}, palette::turquoise, 15);
    shape(bike, "Down", SpriteShape::Rectangle, {-0.2f, 0.5f, 0}, {0.07f, 0.45f}, palette::turquoise, 15);
    shape(bike, "Seat", SpriteShape::RoundedRectangle, {-0.3f, 0.8f, 0}, {0.3f, 0.08f}, palette::ink, 15);
    shape(bike, "Bar", SpriteShape::Rectangle, {0.5f, 0.88f, 0}, {0.07f, 0.5f}, palette::ink, 15);
    shape(bike, "Basket", SpriteShape::RoundedRectangle, {0.72f, 0.82f, 0}, {0.38f, 0.28f}, Color::hex(0xA97F4C), 15).setCornerRadius(0.05f);

    auto& s2 = stage(host, "Farid_2", av, 2.5f);
    auto& moto = s2.createChild("Motorbike");
    moto.transform().setLocalPosition({1.55f, 0, 0});
    wheel(moto, -0.65f, 0.34f, 12);
    wheel(moto, 0.65f, 0.34f, 12);
    shape(moto, "Body", SpriteShape::RoundedRectangle, {0, 0.62f, 0}, {1.3f, 0.42f}, palette::pomegranate, 15).setCornerRadius(0.18f);
    shape(moto, "Seat", SpriteShape::RoundedRectangle, {-0.2f, 0.88f, 0}, {0.6f, 0.12f}, palette::ink, 15).setCornerRadius(0.05f);
    shape(moto, "Box", SpriteShape::RoundedRectangle, {-0.62f, 1.2f, 0}, {0.6f, 0.55f}, palette::saffron, 15).setCornerRadius(0.06f);
    shape(moto, "Lamp", SpriteShape::Circle, {0.68f, 0.85f, 0}, {0.18f, 0.18f}, Color::hex(0xFFE27A), 16);
    shape(moto, "Bar", SpriteShape::Rectangle, {0.5f, 1.0f, 0}, {0.07f, 0.4f}, palette::ink, 15);
    out = {s0, s1, s2};
}

eng::Button& tagButton(eng::GameObject& canvas, const std::string& name, int price) {
    // "upgrade" and the price, one line.
    return makeButton(canvas, name, fa("ارتقا") + "  " + std::to_string(price), {0.5f, 0.5f}, {0, 0}, {170, 56}, palette::turquoise);
}

template <class T>
void wireTags(StoryCompanionTags& tags, eng::GameObject& canvas, eng::GameObject& owner, T& who, int price2, int price3, float lift) {
    auto& b2 = tagButton(canvas, who.gameObject().name() + "_Buy2", price2);
    (void)b2.onClick.subscribe(owner, eng::bind(who, &T::OnBuyJavad2Click));
    auto& b3 = tagButton(canvas, who.gameObject().name() + "_Buy3", price3);
    (void)b3.onClick.subscribe(owner, eng::bind(who, &T::OnBuyJavad3Click));
    who.BuyTags = {b2.gameObject(), b3.gameObject()};
    tags.Tags.push_back({who.Javads[0], b2.gameObject(), lift});
    tags.Tags.push_back({who.Javads[1], b3.gameObject(), lift});
    b2.gameObject().setActive(false);
    b3.gameObject().setActive(false);
}

} // namespace

void buildCompanions(eng::GameObject& root, eng::GameObject& street, const std::string& javadStart, const std::string& faridStart) {
    auto& javadHost = street.createChild("Javad");
    javadHost.transform().setLocalPosition({kJavadX, kGroundY, 0});
    auto& javad = javadHost.addComponent<game::Story_Javad>();
    javad.StartEvent = javadStart;
    javadStages(javadHost, javad.Javads);
    javad.BuyJavadCon2 = ConversationData::Load("conversations/Buy_Javad_2");
    javad.BuyJavadCon3 = ConversationData::Load("conversations/Buy_Javad_3");
    javad.Javad2Item = {"Javad2", "story/art/companion_javad_board.png", fa("تابلوی تبلیغ جواد"), 300, nullptr};
    javad.Javad3Item = {"Javad3", "story/art/companion_javad_balloons.png", fa("بادکنک و کلاه جواد"), 800, nullptr};

    auto& faridHost = street.createChild("Farid");
    faridHost.transform().setLocalPosition({kFaridX, kGroundY, 0});
    faridHost.transform().setLocalScale({-1, 1, 1}); // faces the shop
    auto& farid = faridHost.addComponent<game::Story_Farid>();
    farid.StartEvent = faridStart;
    faridStages(faridHost, farid.Javads);
    farid.BuyFaridCon2 = ConversationData::Load("conversations/Buy_Farid_2");
    farid.BuyFaridCon3 = ConversationData::Load("conversations/Buy_Farid_3");
    farid.Farid2Item = {"Farid2", "story/art/companion_farid_bicycle.png", fa("دوچرخه‌ی فرید"), 400, ConversationData::Load("conversations/Farid_Bicycle_Thanks")};
    farid.Farid3Item = {"Farid3", "story/art/companion_farid_motorbike.png", fa("موتور فرید"), 1000, nullptr};

    // Under the HUD, over the signs.
    auto& canvas = makeCanvas(root, "CompanionTags", 3);
    auto& tags = canvas.addComponent<StoryCompanionTags>();
    tags.Canvas = canvas.getComponent<eng::Canvas>();
    wireTags(tags, canvas, canvas, javad, javad.Javad2Item.CoinPrice, javad.Javad3Item.CoinPrice, 3.4f);
    wireTags(tags, canvas, canvas, farid, farid.Farid2Item.CoinPrice, farid.Farid3Item.CoinPrice, 3.5f);
}

} // namespace content::story
