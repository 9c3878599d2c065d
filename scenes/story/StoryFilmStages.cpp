/*
 * Builds small timed scenes: a camera, a world of shapes and pictures, a canvas of titles, and a
 * FilmDirector that runs the cues. Builders create their objects once and push lambdas into Cues;
 * from then on the director hands those lambdas the elapsed seconds and they set positions,
 * colours and the walk flag outright. Three stages are written in code and the rest are read from
 * JSON by buildStageFrom, which serves both films and live stages. Creation order matters on the
 * canvas, since later overlays lie above earlier ones. registerFilmStages gives the engine a scene
 * for each stage path it finds in the story table.
 */
#include "scenes/story/StoryFilmStages.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/ui/Drawing.h"
#include "scenes/story/StoryFigure.h"
#include "scenes/story/StorySignLabels.h"
#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/dialogue/ConversationAvatarTemplate.h"
#include "game/dialogue/ConversationJson.h"
#include "game/story/progress/StoryData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace content {

using eng::Color;
using eng::SpriteShape;
using eng::Vec2;
using eng::Vec3;
using namespace content::ui;
using namespace content::story;

namespace {

// Height of the pavement's top and of the figures' feet, in the stage's own coordinates; most
// scenery heights are written as an offset from it.
constexpr float kGround = -3.0f;

// Moves the stage by the time since the scene began: every frame is a pure function of time.
class FilmDirector final : public eng::Component {
public:
    // Run in the order they were added, so when two cues set the same property the later one wins.
    // They outlive the building function and must capture values and Refs, never a reference to
    // its locals.
    std::vector<std::function<void(float)>> Cues;
    void update() override {
        m_t += eng::Time::deltaTime();
        for (auto& c : Cues) c(m_t);
    }

private:
    float m_t = 0.0f;
};

// Linear from 0 at a to 1 at b and clamped outside, so ramp(2.7, 2.4, 3.0) is 0.5. Keep a below b,
// because their difference is the divisor.
float ramp(float t, float a, float b) { return std::clamp((t - a) / (b - a), 0.0f, 1.0f); }
// 0 before a, up to 1 over `fade`, 1 until b, down to 0 over `fade`.
float window(float t, float a, float b, float fade = 0.5f) { return std::min(ramp(t, a, a + fade), 1.0f - ramp(t, b - fade, b)); }

// Plain pointers into objects the scene holds, used while a stage is being built. Cues take Refs
// to single objects instead of keeping a Stage.
struct Stage {
    eng::GameObject* root = nullptr;
    eng::GameObject* world = nullptr;
    eng::GameObject* canvas = nullptr;
    FilmDirector* director = nullptr;
};

Stage stage(eng::Scene& scene, const std::string& name, Color sky, int canvasOrder = 10) {
    Stage s;
    s.root = &scene.createRoot(name);
    auto& camObj = s.root->createChild("MainCamera");
    camObj.setTag(eng::Camera::kMainCameraTag);
    // Set before anything moves the root; buildLiveStage shifts the root later and the camera
    // follows as its child.
    camObj.transform().setPosition({0, kGround + 3.2f, -10});
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.setOrthographicSize(5.0f);
    cam.setBackgroundColor(sky);
    s.world = &s.root->createChild("World");
    s.canvas = &makeCanvas(*s.root, "Titles", canvasOrder);
    s.director = &s.root->addComponent<FilmDirector>();
    return s;
}

// What a stage's street is drawn with: today's by default; a stage may give it
// other shop fronts, road and wall (the same street thirty years earlier).
struct StreetLook {
    std::string ourShop = "story/art/front_ourshop.png";
    std::string bakery = "story/art/front_bakery.png";
    std::string fruit = "story/art/front_fruit.png";
    Color road = Color::hex(0x5B5F66);
    Color wall = Color::hex(0xD9B98E);
};

void street(eng::GameObject& world, Color tint, const StreetLook& look = {}) {
    // Eight tiles with centres from -14 to 14, covering -16 to 16 without a gap.
    for (float x = -16.0f; x < 16.0f; x += 4.0f) makePicture(world, "Pavement", "story/art/pavement.png", {x + 2.0f, kGround - 0.5f, 0}, {4.0f, 1.0f}, -30);
    makeShape(world, "Road", SpriteShape::Rectangle, {0, kGround - 2.5f, 0}, {40, 2.8f}, look.road, -31);
    // Three panels 18 wide, centred at -18, 0 and 18, so the skyline spans -27 to 27.
    for (int i = -1; i < 2; ++i)
        makePicture(world, "Skyline", "story/art/skyline_mid.png", {18.0f * static_cast<float>(i), kGround + 4.0f, 0}, {18.0f, 5.3f}, -90);
    // One order behind the shop front and a little larger, so it shows 0.2 at each side and 1.1
    // above.
    makeShape(world, "Wall", SpriteShape::Rectangle, {0, kGround + 3.7f, 0}, {6.0f, 7.4f}, look.wall, -59);
    makePicture(world, "OurShop", look.ourShop, {0, kGround + 3.15f, 0}, {5.6f, 6.3f}, -58);
    makePicture(world, "Bakery", look.bakery, {-8.5f, kGround + 3.15f, 0}, {5.6f, 6.3f}, -58);
    makePicture(world, "Fruit", look.fruit, {8.5f, kGround + 3.15f, 0}, {5.6f, 6.3f}, -58);
    // The time of day over everything in the street.
    makeShape(world, "Light", SpriteShape::Rectangle, {0, kGround + 3.0f, 0}, {40, 20}, tint, 60);
}

// Returns the text so that the caller can add its own fading cue. The box is 2.2 times the letter
// size high, for example 132 for size 60, which leaves room for a wrapped second line.
eng::Text& title(Stage& s, const std::string& name, const std::string& logical, float size, Vec2 at, Color c) {
    auto& t = makeLabel(*s.canvas, name, fa(logical), size, c, {0.5f, 0.5f}, at, {1100, size * 2.2f});
    t.setWrap(true).setRightToLeft(true);
    return t;
}

// A caption on a dark band at the bottom, shown between a and b.
void caption(Stage& s, const std::string& name, const std::string& logical, float a, float b) {
    auto& band = makeRect(*s.canvas, name, {0.5f, 0.0f}, {0, 70}, {1000, 90});
    auto& bg = addPanel(band, Color(0.05f, 0.04f, 0.08f, 0.7f), 20);
    auto& t = makeLabel(band, "Words", fa(logical), 40, palette::paper, {0.5f, 0.5f}, {0, 0}, {960, 90});
    t.setRightToLeft(true);
    eng::Ref<eng::Image> bgRef(bg);
    eng::Ref<eng::Text> tRef(t);
    // Band and words share one fade value; the band's is scaled by 0.7 so it stays translucent at
    // its strongest.
    s.director->Cues.emplace_back([=](float time) {
        const float a01 = window(time, a, b);
        if (bgRef) bgRef->setColor(Color(0.05f, 0.04f, 0.08f, 0.7f * a01));
        if (tRef) tRef->setColor(Color(palette::paper.r, palette::paper.g, palette::paper.b, a01));
    });
}

// Creates the person standing still at x. The Walk flag only swings the limbs and does not move
// the object, so a walking figure needs a cue that changes both the position and the flag over the
// same seconds.
eng::GameObject& figure(Stage& s, const std::string& name, const game::Conversation::AvatarLook& look, float x, float height) {
    auto& g = s.world->createChild(name);
    g.transform().setLocalPosition({x, kGround, 0});
    auto& pose = g.addComponent<eng::Animator>();
    (void)pose.setController("anim/story/Character");
    StoryFigureLook& f = makeStoryFigure(g, look, height, 20);
    // Without this link StoryFigureLook has no parameters to read and the figure would just
    // breathe while it slides along.
    f.Pose = pose;
    return g;
}

// The apron argument replaces whatever the avatar's file says, so one avatar can serve for two
// people.
eng::GameObject& figure(Stage& s, const std::string& name, const std::string& avatar, float x, float height, bool apron) {
    game::Conversation::AvatarLook look = avatarLook(avatar);
    look.Apron = apron;
    return figure(s, name, look, x, height);
}

// Takes the darker of the opening and closing fades. With 0.3, 8.6 and 9.0 the screen is half
// black at 0.15, clear from 0.3 to 8.6, half black at 8.8, and stays black after 9.0. Call it
// last, so the black lies over the titles as well.
void fadeFromBlack(Stage& s, float in, float outStart, float outEnd) {
    auto& black = makeFill(*s.canvas, "Black");
    auto& img = addPanel(black, Color::black(), 0);
    eng::Ref<eng::Image> ref(img);
    s.director->Cues.emplace_back([=](float t) {
        const float a = std::max(1.0f - ramp(t, 0.0f, in), ramp(t, outStart, outEnd));
        if (ref) ref->setColor(Color(0, 0, 0, a));
    });
}

} // namespace

// Nine seconds: the title card until 3.0, the grandfather alone, the seller's arrival from 5.2 to
// 7.0, then the grandfather's exit while the picture fades. The times in the cue, the captions and
// the fade belong together, so moving one shot means moving the others.
void buildFilmStageStart(eng::Scene& scene) {
    Stage s = stage(scene, kFilmStageStart, Color::hex(0x8FC9E3));
    street(*s.world, Color::hex(0xF1C27D, 0.18f));
    auto& grandpa = figure(s, "Grandfather", "dialogue/avatars/Customer04", 0.8f, 2.5f, true);
    auto& seller = figure(s, "Seller", "dialogue/avatars/Seller", -14.0f, 2.7f, false);
    eng::Ref<eng::GameObject> gp(grandpa);
    eng::Ref<eng::GameObject> sl(seller);
    eng::Ref<eng::Animator> walk(seller.getComponent<eng::Animator>());
    // The title card over the street, then the story in two shots.
    auto& card = makeFill(*s.canvas, "Card");
    auto& cardBg = addPanel(card, palette::night, 0);
    auto& name = title(s, "Title", "بقالی بازارچه", 96, {0, 40}, palette::saffron);
    auto& part = title(s, "Part", "قسمت اول: کلید مغازه", 44, {0, -70}, palette::paper);
    eng::Ref<eng::Image> cardRef(cardBg);
    eng::Ref<eng::Text> nameRef(name);
    eng::Ref<eng::Text> partRef(part);
    s.director->Cues.emplace_back([=](float t) {
        const float card01 = 1.0f - ramp(t, 2.4f, 3.0f);
        if (cardRef) cardRef->setColor(Color(palette::night.r, palette::night.g, palette::night.b, card01));
        // Capped by the card's own alpha, so the words leave with the card and never hang over the
        // street.
        const float words = std::min(ramp(t, 0.3f, 1.0f), card01);
        if (nameRef) nameRef->setColor(Color(palette::saffron.r, palette::saffron.g, palette::saffron.b, words));
        if (partRef) partRef->setColor(Color(palette::paper.r, palette::paper.g, palette::paper.b, std::min(ramp(t, 0.8f, 1.5f), card01)));
        // The grandfather keeps the shop, then hands it over and leaves.
        if (gp) gp->transform().setLocalPosition({0.8f + 9.0f * ramp(t, 7.2f, 9.0f), kGround, 0});
        if (gp) gp->transform().setLocalScale({t < 7.2f ? -1.0f : 1.0f, 1, 1});
        const float walked = ramp(t, 5.2f, 7.0f);
        if (sl) sl->transform().setLocalPosition({-6.0f + 5.0f * walked, kGround, 0});
        // The same limits as the ramp above, so the legs stop when the seller reaches -1 at 7.0.
        if (walk) walk->SetBool("Walk", t > 5.2f && t < 7.0f);
    });
    caption(s, "Caption1", "پدربزرگ سی سال در این کوچه بقالی داشت", 3.0f, 5.4f);
    caption(s, "Caption2", "یک روز کلید مغازه را به من سپرد", 5.6f, 8.8f);
    fadeFromBlack(s, 0.3f, 8.6f, 9.0f);
}

// The baker walks from -4 to 0.5 between 0.5 and 2.5 seconds and stops two units short of the
// seller, who is mirrored to face him.
void buildFilmStageEnd1(eng::Scene& scene) {
    Stage s = stage(scene, kFilmStageEnd1, Color::hex(0xE39A6B));
    street(*s.world, Color::hex(0x6B3F6B, 0.28f));
    auto& seller = figure(s, "Seller", "dialogue/avatars/Seller", 2.5f, 2.7f, false);
    auto& baker = figure(s, "Baker", "dialogue/avatars/Customer04", -4.0f, 2.5f, true);
    eng::Ref<eng::GameObject> sl(seller);
    eng::Ref<eng::GameObject> bk(baker);
    eng::Ref<eng::Animator> walk(baker.getComponent<eng::Animator>());
    s.director->Cues.emplace_back([=](float t) {
        if (bk) bk->transform().setLocalPosition({-4.0f + 4.5f * ramp(t, 0.5f, 2.5f), kGround, 0});
        if (walk) walk->SetBool("Walk", t > 0.5f && t < 2.5f);
        if (sl) sl->transform().setLocalScale({-1, 1, 1});
    });
    caption(s, "Caption1", "روز اول تمام شد و محله به من خوش آمد گفت", 0.4f, 4.6f);
    fadeFromBlack(s, 0.4f, 4.5f, 5.0f);
}

void buildFilmStageEnd2(eng::Scene& scene) {
    Stage s = stage(scene, kFilmStageEnd2, palette::night);
    for (int i = 0; i < 40; ++i) {
        // Multiplying by 37 and wrapping at 180 scatters the stars without a random source, so the
        // sky is the same on each run. Star 1 lands at x -5.3 and star 5 at -8.5; x stays within
        // -9 to 8.9.
        const float x = -9.0f + static_cast<float>((i * 37) % 180) / 10.0f;
        const float y = kGround + 1.0f + static_cast<float>((i * 53) % 80) / 10.0f;
        makeShape(*s.world, "Star", SpriteShape::Circle, {x, y, 0}, {0.08f, 0.08f}, Color::hex(0xFFF4DC, 0.8f), -10);
    }
    auto& moon = makeShape(*s.world, "Moon", SpriteShape::Circle, {4.5f, kGround + 6.5f, 0}, {1.4f, 1.4f}, Color::hex(0xFFF1B8), -5);
    eng::Ref<eng::GameObject> m(moon.gameObject());
    auto& next = title(s, "Next", "ادامه دارد...", 80, {0, 20}, palette::saffron);
    eng::Ref<eng::Text> nextRef(next);
    s.director->Cues.emplace_back([=](float t) {
        // Drifts left and slightly up: after five seconds it has gone from x 4.5 to 2.5 and risen
        // by 0.5.
        if (m) m->transform().setLocalPosition({4.5f - 0.4f * t, kGround + 6.5f + 0.1f * t, 0});
        if (nextRef) nextRef->setColor(Color(palette::saffron.r, palette::saffron.g, palette::saffron.b, window(t, 0.8f, 4.6f)));
    });
    fadeFromBlack(s, 0.4f, 4.5f, 5.0f);
}

namespace {

// A missing or empty value is no error and gives the fallback's colour at the requested alpha. A
// malformed one is reported against its field, and building goes on with the fallback.
Color colourOf(const eng::JsonReader& r, const std::string& key, Color fallback, float alpha = 1.0f) {
    const std::string c = r.optStr(key);
    if (c.empty()) return Color(fallback.r, fallback.g, fallback.b, alpha);
    // Checked in full before parsing, so stoul cannot throw on the six digits. The cast matters
    // because isxdigit is undefined for negative char values.
    if (c.size() != 7 || c[0] != '#' || !std::all_of(c.begin() + 1, c.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; })) {
        r.failField(key, "expects \"#RRGGBB\", got \"" + c + "\"");
        return fallback;
    }
    return Color::hex(static_cast<uint32_t>(std::stoul(c.substr(1), nullptr, 16)), alpha);
}

// A stream writes 0.5, where std::to_string would write 0.500000 into the message.
std::string number(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Reports a value outside the range and then uses the nearest limit, so a sign Size of 100 with
// limits 12 and 80 is drawn at 80.
float inRange(const eng::JsonReader& r, const std::string& key, float fallback, float lo, float hi) {
    const float v = r.optF32(key, fallback);
    if (v < lo || v > hi) {
        r.failField(key, "expects " + number(lo) + " .. " + number(hi) + ", got " + number(v));
        return std::clamp(v, lo, hi);
    }
    return v;
}

// Starts from the default look and overwrites field by field, so a stage file only names what
// differs. A bad Fronts still keeps the road and wall read before it.
StreetLook streetLookOf(const eng::JsonReader& r) {
    StreetLook look;
    look.road = colourOf(r, "Road", look.road);
    look.wall = colourOf(r, "Wall", look.wall);
    const eng::JsonReader fronts = r.optionalChild("Fronts");
    if (!fronts.exists()) return look;
    if (!fronts.isObject()) {
        fronts.fail("must be an object of pictures by shop (OurShop, Bakery, Fruit)");
        return look;
    }
    game::Conversation::json::checkFields(fronts, {"OurShop", "Bakery", "Fruit"});
    look.ourShop = fronts.optStr("OurShop", look.ourShop);
    look.bakery = fronts.optStr("Bakery", look.bakery);
    look.fruit = fronts.optStr("Fruit", look.fruit);
    return look;
}

// Pictures and shapes placed in the stage's world: an old car, a lamp, a bench.
void props(Stage& s, const eng::JsonReader& r) {
    for (const eng::JsonReader& p : r.optionalArray("Props")) {
        if (!p.isObject()) {
            p.fail("must be an object");
            continue;
        }
        game::Conversation::json::checkFields(p, {"Name", "Picture", "Shape", "Colour", "X", "Y", "W", "H", "Order", "FacingLeft"});
        const Vec3 at{p.f32("X"), p.f32("Y"), 0};
        const Vec2 size{p.f32("W", 1.0f), p.f32("H", 1.0f)};
        if (size.x <= 0.0f || size.y <= 0.0f) {
            p.fail("W and H must be above 0");
            continue;
        }
        // For scale, the street's tint is at 60 and its shop fronts at -58; the limits let a prop
        // go behind or in front of all the street's own pieces.
        const int order = std::clamp(p.optI32("Order", 0), -200, 200);
        const std::string name = p.optStr("Name", "Prop");
        eng::SpriteRenderer* made = nullptr;
        // Picture wins when an entry names both a picture and a shape. The default white leaves
        // the picture's own colours as they are.
        if (p.has("Picture")) {
            made = &makePicture(*s.world, name, p.str("Picture"), at, size, order);
            made->setColor(colourOf(p, "Colour", Color::white()));
        } else {
            const std::string kind = p.str("Shape");
            static const std::pair<const char*, SpriteShape> kShapes[] = {
                {"Rectangle", SpriteShape::Rectangle}, {"RoundedRectangle", SpriteShape::RoundedRectangle}, {"Circle", SpriteShape::Circle}};
            const auto known = std::find_if(std::begin(kShapes), std::end(kShapes), [&](const auto& k) { return kind == k.first; });
            if (known == std::end(kShapes)) {
                // Worded for an unknown kind; an entry with no Shape at all is skipped without
                // this message.
                if (p.has("Shape")) p.failField("Shape", "expects \"Rectangle\", \"RoundedRectangle\" or \"Circle\", got \"" + kind + "\"");
                continue;
            }
            made = &makeShape(*s.world, name, known->second, at, size, colourOf(p, "Colour", Color::white()), order);
            // Taken from the shorter side so that thin pieces stay in proportion: 2 by 1 gives a
            // radius of 0.3.
            if (known->second == SpriteShape::RoundedRectangle) made->setCornerRadius(std::min(size.x, size.y) * 0.3f);
        }
        if (p.optBool("FacingLeft", false)) made->gameObject().transform().setLocalScale({-1, 1, 1});
    }
}

// Sign boards in the world with their words on a canvas kept over them.
void signs(Stage& s, const eng::JsonReader& r, int canvasOrder) {
    const std::vector<eng::JsonReader> list = r.optionalArray("Signs");
    // Leaves before making the canvas, so a stage without signs carries no extra one.
    if (list.empty()) return;
    // Under the stage's own canvas, so its grade and titles lie over the words too.
    auto& canvas = makeCanvas(*s.root, "Signs", canvasOrder - 1);
    auto& labels = canvas.addComponent<StorySignLabels>();
    labels.Canvas = canvas.getComponent<eng::Canvas>();
    for (const eng::JsonReader& g : list) {
        if (!g.isObject()) {
            g.fail("must be an object");
            continue;
        }
        game::Conversation::json::checkFields(g, {"X", "Y", "W", "H", "Words", "Board", "Rim", "Ink", "Size"});
        const Vec2 size{g.optF32("W", 3.6f), g.optF32("H", 0.74f)};
        auto& board = makeShape(*s.world, "Sign", SpriteShape::RoundedRectangle, {g.f32("X"), g.f32("Y"), 0}, size, colourOf(g, "Board", Color::hex(0x23507A)), -56);
        board.setCornerRadius(0.16f);
        // Larger by 0.16 in both directions and one order behind, so 0.08 shows as a frame around
        // the board. At -56 and -57 both lie in front of the shop fronts at -58.
        makeShape(board.gameObject(), "Rim", SpriteShape::RoundedRectangle, {0, 0, 0}, {size.x + 0.16f, size.y + 0.16f}, colourOf(g, "Rim", palette::saffron), -57)
            .setCornerRadius(0.22f);
        const float px = inRange(g, "Size", 34.0f, 12.0f, 80.0f);
        // The default board, 3.6 wide with words of size 34, gets a host of 259.2 by 54.4. The
        // words are on another canvas and do not scale with the board, so the host's size is
        // worked out here.
        auto& host = makeRect(canvas, "Sign", {0, 0}, {0, 0}, {size.x * 72.0f, px * 1.6f});
        eng::RectTransform::of(host).setPivot({0.5f, 0.5f});
        eng::Text& t = makeLabel(host, "Words", fa(g.str("Words")), px, colourOf(g, "Ink", palette::paper), {0.5f, 0.5f}, {0, 0}, {size.x * 72.0f, px * 1.6f});
        t.setRaycastTarget(false);
        // Pairs the board in the world with its words on the canvas; a sign left out of this list
        // has nothing to keep its words in place.
        labels.Signs.push_back({board.gameObject(), host});
    }
}

// The look of an old photograph over the whole picture: a warm tint that
// breathes a little, a soft vignette, grain that never stands still, and a
// fade in from a colour. Under the titles and captions, over the world and its signs.
void grade(Stage& s, const eng::JsonReader& r) {
    const eng::JsonReader g = r.optionalChild("Grade");
    if (!g.exists()) return;
    if (!g.isObject()) {
        g.fail("must be an object");
        return;
    }
    game::Conversation::json::checkFields(g, {"Colour", "Alpha", "Vignette", "Grain", "Flicker", "FadeFrom", "FadeIn"});
    const float alpha = inRange(g, "Alpha", 0.3f, 0.0f, 1.0f);
    const float vignette = inRange(g, "Vignette", 0.0f, 0.0f, 1.0f);
    const float grain = inRange(g, "Grain", 0.0f, 0.0f, 1.0f);
    const float flicker = inRange(g, "Flicker", 0.0f, 0.0f, 0.5f);
    const float fadeIn = inRange(g, "FadeIn", 0.0f, 0.0f, 10.0f);
    const Color tint = colourOf(g, "Colour", Color::hex(0xB08850));
    const Color from = colourOf(g, "FadeFrom", Color::hex(0xF6E7C8));

    auto overlay = [&](const char* name, Color c, const std::string& sprite = {}) -> eng::Image& {
        auto& fill = makeFill(*s.canvas, name);
        eng::Image& img = addPanel(fill, c, 0);
        if (!sprite.empty()) img.setSprite(sprite);
        // These fills cover the whole canvas and would otherwise catch taps meant for what lies
        // below.
        img.setRaycastTarget(false);
        return img;
    };
    overlay("Tint", Color(tint.r, tint.g, tint.b, alpha));
    if (vignette > 0.0f) overlay("Vignette", Color(1, 1, 1, vignette), "story/art/vignette.png");
    if (flicker > 0.0f) {
        eng::Ref<eng::Image> light(overlay("Flicker", Color(1.0f, 0.95f, 0.82f, 0.0f)));
        s.director->Cues.emplace_back([=](float t) {
            // Two slow waves out of step: a lamp's light rather than a strobe.
            const float wave = 0.5f + 0.3f * std::sin(t * 2.3f) + 0.2f * std::sin(t * 5.9f + 1.3f);
            if (light) light->setColor(Color(1.0f, 0.95f, 0.82f, flicker * std::clamp(wave, 0.0f, 1.0f)));
        });
    }
    if (grain > 0.0f) {
        eng::Image& img = overlay("Grain", Color(1, 1, 1, grain), "story/art/grain.png");
        // Larger than the screen, so a shift never shows an edge.
        eng::RectTransform::of(img.gameObject()).stretch(-48, -48, -48, -48);
        eng::Ref<eng::RectTransform> rect(eng::RectTransform::of(img.gameObject()));
        s.director->Cues.emplace_back([=](float t) {
            // Twelve steps a second, with the shift held in between. Hashing the step number keeps
            // the grain repeatable: step 0 gives (-40, -40) and step 1 gives (-39, 7). The
            // unsigned product is meant to wrap.
            const auto frame = static_cast<uint32_t>(t * 12.0f);
            const uint32_t h = (frame * 2654435761u) ^ (frame >> 3);
            const float dx = static_cast<float>(h % 80u) - 40.0f;
            const float dy = static_cast<float>((h / 80u) % 80u) - 40.0f;
            if (rect) rect->setAnchoredPosition({dx, dy});
        });
    }
    if (fadeIn > 0.0f) {
        eng::Ref<eng::Image> veil(overlay("FadeIn", from));
        s.director->Cues.emplace_back([=](float t) {
            if (veil) veil->setColor(Color(from.r, from.g, from.b, 1.0f - ramp(t, 0.0f, fadeIn)));
        });
    }
}

// A stage set described by data: the sky, the street or a night of stars, the
// people and how they walk, titles and captions in time; every frame a pure function of time.
// A film's stage fades from and to black over its seconds; a live one (under a
// scene's conversations) has no end and only the grade's fade in.
void buildStageFrom(Stage& s, const eng::JsonReader& r, bool live, int canvasOrder) {
    game::Conversation::json::checkFields(r, {"Seconds", "Sky", "Street", "Tint", "TintAlpha", "Road", "Wall", "Fronts", "Stars", "CardFrom",
                                              "Camera", "Props", "Signs", "Lights", "Figures", "Grade", "Captions", "Titles"});
    const Color sky = colourOf(r, "Sky", palette::night);
    eng::Camera* cam = s.root->getComponentInChildren<eng::Camera>();
    if (cam != nullptr) cam->setBackgroundColor(sky);
    const eng::JsonReader view = r.optionalChild("Camera");
    if (view.isObject() && cam != nullptr) {
        game::Conversation::json::checkFields(view, {"X", "Y", "Size"});
        // Must be the local position: a live stage's root has already been moved to its place, and
        // a world position would leave the camera behind.
        cam->gameObject().transform().setLocalPosition({view.optF32("X", 0.0f), view.optF32("Y", kGround + 3.2f), -10});
        cam->setOrthographicSize(inRange(view, "Size", 5.0f, 1.0f, 20.0f));
    } else if (view.exists() && !view.isObject()) {
        view.fail("must be an object");
    }
    const float seconds = live ? r.optF32("Seconds", 0.0f) : r.f32("Seconds", 5.0f);
    // TintAlpha defaults to 0, so a street without a tint gets an invisible Light rectangle
    // instead of a black one.
    if (r.optBool("Street", false)) street(*s.world, colourOf(r, "Tint", Color::black(), r.optF32("TintAlpha", 0.0f)), streetLookOf(r));
    const int stars = std::clamp(r.optI32("Stars", 0), 0, 200);
    for (int i = 0; i < stars; ++i) {
        const float x = -9.0f + static_cast<float>((i * 37) % 180) / 10.0f;
        const float y = kGround + 4.0f + static_cast<float>((i * 53) % 60) / 10.0f;
        // Order -95 is behind the skyline at -90, so on a stage with a street the roofs hide the
        // lower stars.
        makeShape(*s.world, "Star", SpriteShape::Circle, {x, y, 0}, {0.08f, 0.08f}, Color::hex(0xFFF4DC, 0.8f), -95);
    }
    props(s, r);
    signs(s, r, canvasOrder);
    for (const eng::JsonReader& l : r.optionalArray("Lights")) {
        const float size = l.f32("Size", 0.5f);
        // The halo is twice the lamp's size at about a third of its alpha, one order behind it.
        auto& glow = makeShape(*s.world, "Glow", SpriteShape::Circle, {l.f32("X"), l.f32("Y"), 0}, {size * 2.0f, size * 2.8f},
                           colourOf(l, "Colour", palette::saffron, 0.35f), 70);
        auto& light = makeShape(*s.world, "Light", SpriteShape::Circle, {l.f32("X"), l.f32("Y"), 0}, {size, size * 1.4f},
                            colourOf(l, "Colour", palette::saffron), 71);
        const float from = l.optF32("From", 0.0f);
        eng::Ref<eng::SpriteRenderer> g(glow);
        eng::Ref<eng::SpriteRenderer> li(light);
        // Kept so the cue can change alpha alone; glow and lamp share the same red, green and
        // blue. With From at 2 they come on between 2.0 and 2.3.
        const Color c = light.color();
        s.director->Cues.emplace_back([=](float t) {
            const float on = ramp(t, from, from + 0.3f);
            if (g) g->setColor(Color(c.r, c.g, c.b, 0.35f * on));
            if (li) li->setColor(Color(c.r, c.g, c.b, on));
        });
    }
    for (const eng::JsonReader& f : r.optionalArray("Figures")) {
        if (!f.isObject()) {
            f.fail("must be an object");
            continue;
        }
        game::Conversation::json::checkFields(f, {"Name", "Avatar", "Look", "X", "WalkTo", "From", "Until", "Height", "FacingLeft", "Apron"});
        const float x = f.f32("X");
        game::Conversation::AvatarLook look = avatarLook(f.str("Avatar"));
        look.Apron = f.optBool("Apron", false);
        // The same person drawn otherwise here: younger, greyer, in an apron.
        const eng::JsonReader other = f.optionalChild("Look");
        // Parsed with the avatar's look as its base, after the entry's Apron has been applied to
        // it.
        if (other.isObject()) look = game::Conversation::ConversationAvatarTemplate::ParseLook(other, look);
        else if (other.exists()) other.fail("must be an object");
        auto& g = figure(s, f.str("Name"), look, x, f.f32("Height", 2.5f));
        const bool left = f.optBool("FacingLeft", false);
        const float to = f.optF32("WalkTo", x);
        const float from = f.optF32("From", 0.0f);
        // Keeps the walk's length above zero, since ramp divides by it: From 2 with Until 1
        // becomes 2 to 2.01, which is practically a jump.
        const float until = std::max(from + 0.01f, f.optF32("Until", from + 0.01f));
        eng::Ref<eng::GameObject> ref(g);
        eng::Ref<eng::Animator> walk(g.getComponent<eng::Animator>());
        s.director->Cues.emplace_back([=](float t) {
            if (ref) ref->transform().setLocalPosition({x + (to - x) * ramp(t, from, until), kGround, 0});
            // Facing comes from the data and not from the direction of the walk, so a figure sent
            // from 4 to -2 needs FacingLeft to avoid walking backwards.
            if (ref) ref->transform().setLocalScale({left ? -1.0f : 1.0f, 1, 1});
            // Without WalkTo the target equals x, and the figure stands with its legs still
            // whatever From and Until say.
            if (walk) walk->SetBool("Walk", to != x && t > from && t < until);
        });
    }
    grade(s, r);
    // A card of the sky's colour over the picture from "CardFrom" on, for the closing title.
    if (r.has("CardFrom")) {
        const float from = r.f32("CardFrom");
        auto& card = makeFill(*s.canvas, "Card");
        eng::Ref<eng::Image> ref(addPanel(card, Color(sky.r, sky.g, sky.b, 0.0f), 0));
        // Starts transparent, covers the picture within 0.6 seconds and then stays. The titles are
        // made after it and remain readable on top.
        s.director->Cues.emplace_back([=](float t) {
            if (ref) ref->setColor(Color(sky.r, sky.g, sky.b, ramp(t, from, from + 0.6f)));
        });
    }
    // A live stage without Seconds gets an end no session reaches, so a title or caption without
    // Until stays up. In a film of 5 seconds such a title fades from 4.5 to 5.0, together with the
    // picture.
    const float end = seconds > 0.0f ? seconds : 1.0e9f;
    for (const eng::JsonReader& w : r.optionalArray("Titles")) {
        const Color c = colourOf(w, "Colour", palette::saffron);
        auto& t = title(s, "Title", w.str("Words"), w.f32("Size", 60.0f), {0, w.optF32("Y", 0.0f)}, c);
        eng::Ref<eng::Text> ref(t);
        const float from = w.f32("From", 0.0f);
        const float until = w.optF32("Until", end);
        s.director->Cues.emplace_back([=](float time) {
            if (ref) ref->setColor(Color(c.r, c.g, c.b, window(time, from, until)));
        });
    }
    for (const eng::JsonReader& c : r.optionalArray("Captions")) caption(s, "Caption", c.str("Words"), c.f32("From", 0.0f), c.optF32("Until", end));
    if (!live) fadeFromBlack(s, 0.4f, seconds - 0.5f, seconds);
}

} // namespace

// The stage is built inside the load callback as a side effect, and the bool is just a result to
// return. The camera, world and canvas exist before loading, so a file that cannot be read still
// leaves an empty night scene.
void buildFilmStageFromData(eng::Scene& scene, const std::string& resourcePath) {
    Stage s = stage(scene, resourcePath, palette::night);
    auto result = eng::Resources::load<bool>(resourcePath, [&](const eng::JsonReader& r) {
        buildStageFrom(s, r, false, 10);
        return true;
    });
    if (!result.ok()) eng::Log::error(resourcePath + ": the film's stage set has problems (above); what loaded is shown");
}

eng::Camera* buildLiveStage(eng::Scene& scene, const std::string& resourcePath, Vec3 place, int canvasOrder) {
    Stage s = stage(scene, resourcePath, palette::night, canvasOrder);
    // Moved before the data is read; what follows is placed by local positions and lands around
    // this point. The canvas order comes from the caller so the stage can be fitted under its
    // other canvases.
    s.root->transform().setPosition(place);
    auto result = eng::Resources::load<bool>(resourcePath, [&](const eng::JsonReader& r) {
        buildStageFrom(s, r, true, canvasOrder);
        return true;
    });
    if (!result.ok()) eng::Log::error(resourcePath + ": the stage set has problems (above); what loaded is shown");
    // The scene keeps ownership of the returned camera.
    return s.root->getComponentInChildren<eng::Camera>();
}

// A missing or malformed table registers nothing and reports nothing here. Only the table is read
// at this point; a stage's own file is loaded when its scene is built.
void registerFilmStages(eng::Engine& engine) {
    eng::AssetResult<eng::Json> table = eng::Resources::loadJson(game::StoryData::kTables);
    if (!table.value || !table.value->is_object()) return;
    const eng::Json episodes = table.value->value("Episodes", eng::Json::array());
    for (const eng::Json& e : episodes.is_array() ? episodes : eng::Json::array()) {
        if (!e.is_object()) continue;
        std::vector<eng::Json> films;
        // The contains test is required: the JSON is const, and indexing a const object by an
        // absent key is not allowed.
        if (e.contains("StartFilm")) films.push_back(e["StartFilm"]);
        for (const eng::Json& f : e.value("EndFilms", eng::Json::array())) films.push_back(f);
        for (const eng::Json& f : films) {
            if (!f.is_object() || !f.contains("Stage") || !f["Stage"].is_string()) continue;
            const std::string stagePath = f["Stage"].get<std::string>();
            // Films may share a stage, and a scene already registered under that name is kept.
            if (stagePath.empty() || engine.hasScene(stagePath)) continue;
            // The path is captured by value, because the loop's string is gone by the time the
            // scene is built.
            engine.registerScene(stagePath, [stagePath](eng::Scene& sc) { buildFilmStageFromData(sc, stagePath); });
        }
    }
}

} // namespace content
