#include "scenes/menu/MenuScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "game/menu/Menu_SlideTap.h"
#include "engine/core/Bind.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Toggle.h"
#include "game/frame/SceneEnum.h"
#include "game/menu/CreditsWindow.h"
#include "game/menu/Menu.h"
#include "game/menu/Menu_Chapters.h"
#include "game/menu/Menu_Keys.h"
#include "game/menu/Menu_Options.h"
#include "game/menu/Menu_TutorialPage.h"
#include "engine/ui/Slider.h"
#include "game/story/progress/StoryData.h"

namespace content {

using eng::Color;
using eng::Vec2;
using namespace content::ui;

namespace {

constexpr Color kDim{0.03f, 0.02f, 0.05f, 0.55f};

// Builds a whole-rectangle touch area: an invisible image that takes the pointer and a button on it.
eng::Button& touchArea(eng::GameObject& g) {
    addPanel(g, Color(0, 0, 0, 0), 0);
    return g.addComponent<eng::Button>();
}

// An on/off switch: a grey track with its knob on the left; on, a turquoise track with the knob on the right.
eng::Toggle& makeSwitch(eng::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos) {
    auto& track = makeRect(parent, name, anchor, pos, {120, 56});
    addPanel(track, Color::hex(0xB9AD9A), 28);
    auto& offKnob = makeRect(track, "OffKnob", {0.0f, 0.5f}, {6, 0}, {44, 44});
    addPanel(offKnob, palette::paper, 0).setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    auto& on = makeFill(track, "On");
    eng::Image& onFill = addPanel(on, palette::turquoise, 28);
    onFill.setRaycastTarget(false);
    auto& onKnob = makeRect(on, "Knob", {1.0f, 0.5f}, {-6, 0}, {44, 44});
    addPanel(onKnob, palette::paper, 0).setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    auto& t = track.addComponent<eng::Toggle>();
    t.setGraphic(&onFill);
    return t;
}

// The title: the name of the game over the evening skyline of the neighbourhood.
void buildFirstPage(eng::GameObject& page) {
    auto& sky = makeFill(page, "Sky");
    addPanel(sky, palette::night, 0);
    // The last light of the evening, in bands down to the roofs.
    const Color dusk[] = {Color::hex(0x22324C), Color::hex(0x2B3B58), Color::hex(0x354666), Color::hex(0x415174), Color::hex(0x4E5B7C)};
    for (int i = 0; i < 5; ++i) {
        auto& band = makeRect(page, "Dusk" + std::to_string(i), {0.5f, 0.0f}, {0, 0}, {2400, 460.0f - 60.0f * static_cast<float>(i)});
        addPanel(band, dusk[i], 0).setRaycastTarget(false);
    }
    auto& moon = makeRect(page, "Moon", {0.5f, 1.0f}, {420, -90}, {90, 90});
    addPanel(moon, Color::hex(0xFFF1B8), 0).setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    for (int i = -2; i <= 2; ++i) {
        auto& far = makeRect(page, "Far" + std::to_string(i + 2), {0.5f, 0.0f}, {static_cast<float>(i) * 640.0f, 150}, {640, 160});
        addPanel(far, Color(1, 1, 1, 1), 0).setSprite("story/art/skyline_far.png").setRaycastTarget(false);
        far.getComponent<eng::Image>()->setColor(Color::hex(0x54607E));
        auto& mid = makeRect(page, "Mid" + std::to_string(i + 2), {0.5f, 0.0f}, {static_cast<float>(i) * 720.0f, 0}, {720, 212});
        addPanel(mid, Color(1, 1, 1, 1), 0).setSprite("story/art/skyline_mid.png").setRaycastTarget(false);
        mid.getComponent<eng::Image>()->setColor(Color::hex(0x2A3550));
    }
    makeLabel(page, "Title", fa("بازارچه"), 150, palette::saffron, {0.5f, 1.0f}, {0, -70}, {1000, 220}).setRaycastTarget(false);
    makeLabel(page, "Subtitle", fa("قصه‌های یک مغازه‌ی کوچک در محله"), 40, palette::paper, {0.5f, 1.0f}, {0, -300}, {900, 64})
        .setRaycastTarget(false);
    auto& touch = makeRect(page, "Touch", {0.5f, 0.0f}, {0, 70}, {620, 70});
    addPanel(touch, Color::hex(0x000000, 0.5f), 35).setRaycastTarget(false);
    makeLabel(touch, "Words", fa("برای ادامه صفحه را لمس کنید"), 36, Color::white(), {0.5f, 0.5f}, {0, 0}, {600, 64})
        .setRaycastTarget(false);
}

struct Room {
    eng::Button* play = nullptr;
    eng::Button* store = nullptr;
    eng::Button* chapters = nullptr;
    eng::Button* phone = nullptr;
    eng::Button* options = nullptr;
    eng::Button* help = nullptr;
    eng::Button* back = nullptr;
};

// The room: the picture is 1600 wide, wider than the widest screen, and the controls hang from the screen's edges.
Room buildSecondPage(eng::GameObject& page) {
    Room r;
    auto& wall = makeFill(page, "Wall");
    addPanel(wall, Color::hex(0xE9D3AE), 0);
    auto& picture = makeRect(page, "Picture", {0.5f, 0.5f}, {0, 0}, {1600, 720});
    eng::RectTransform::of(picture).setPivot({0.5f, 0.5f});
    addPanel(picture, Color::white(), 0).setSprite("menu/art/room.png").setRaycastTarget(false);

    // The telephone on the low table: the gift codes.
    auto& phoneSpot = makeRect(picture, "Phone", {0.5f, 0.5f}, {-240, -50}, {150, 112});
    eng::RectTransform::of(phoneSpot).setPivot({0.5f, 0.5f});
    addPanel(phoneSpot, Color::white(), 0).setSprite("menu/art/phone.png");
    r.phone = &phoneSpot.addComponent<eng::Button>();
    auto& tag = makeRect(phoneSpot, "Tag", {0.5f, 1.0f}, {0, 58}, {170, 48});
    addPanel(tag, palette::paper, 14).setRaycastTarget(false);
    makeLabel(tag, "Words", fa("کد هدیه"), 28, palette::ink, {0.5f, 0.5f}, {0, 0}, {160, 44}).setRaycastTarget(false);

    r.play = &makeButton(page, "Play", fa("بازی"), {1.0f, 0.0f}, {-40, 40}, {300, 110});
    if (eng::Text* t = r.play->gameObject().getComponentInChildren<eng::Text>()) t->setFontSize(56);
    r.store = &makeButton(page, "Store", fa("فروشگاه"), {1.0f, 0.0f}, {-40, 170}, {300, 84}, palette::saffron, palette::ink);
    // Shown once an episode is done (Menu_Chapters::Refresh).
    r.chapters = &makeButton(page, "Chapters", fa("فصل‌ها"), {1.0f, 0.0f}, {-40, 274}, {300, 84}, palette::frame);
    r.options = &makeButton(page, "Options", fa("تنظیمات"), {1.0f, 1.0f}, {-24, -24}, {210, 76}, palette::frame);
    r.help = &makeButton(page, "Help", fa("راهنما"), {1.0f, 1.0f}, {-250, -24}, {170, 76}, palette::frame);
    r.back = &makeButton(page, "Back", fa("بازگشت"), {0.0f, 0.0f}, {24, 24}, {200, 76}, palette::pomegranate);
    return r;
}

// A volume slider: a grey track, a turquoise fill up to the value and a round knob at it.
eng::Slider& makeSlider(eng::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos) {
    auto& track = makeRect(parent, name, anchor, pos, {180, 44});
    addPanel(track, Color::hex(0xB9AD9A), 22);
    auto& fill = makeRect(track, "Fill", {0.0f, 0.0f}, {0, 0}, {0, 0});
    eng::RectTransform::of(fill).setAnchors({0, 0}, {1, 1}).setSizeDelta({0, 0});
    addPanel(fill, palette::turquoise, 22).setRaycastTarget(false);
    auto& knob = makeRect(track, "Knob", {0.5f, 0.5f}, {0, 0}, {40, 40});
    addPanel(knob, palette::paper, 0).setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    auto& slider = track.addComponent<eng::Slider>();
    slider.setFill(&eng::RectTransform::of(fill));
    slider.setHandle(&eng::RectTransform::of(knob));
    return slider;
}

struct OptionControls {
    eng::Toggle* music = nullptr;
    eng::Toggle* dialogue = nullptr;
    eng::Toggle* largeText = nullptr;
    eng::Slider* musicVolume = nullptr;
    eng::Slider* dialogueVolume = nullptr;
    eng::Slider* effectsVolume = nullptr;
    eng::Button* reset = nullptr;
    eng::Button* keys = nullptr;
    eng::Button* credits = nullptr;
    eng::Button* close = nullptr;
};

// Each row: the name on the right, then the volume, then the switch on the left.
game::Menu_Options& buildOptions(eng::GameObject& canvas, OptionControls& c) {
    auto& host = makeFill(canvas, "Options");
    eng::RectTransform::of(host);
    auto& options = host.addComponent<game::Menu_Options>();
    auto& window = makeFill(host, "Window");
    addPanel(window, kDim, 0);
    // Narrow enough to stay clear of the wallet boards (top left) on a 4:3 screen.
    auto& panel = makeFramedPanel(window, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 660});
    makeLabel(panel, "Title", fa("تنظیمات"), 46, palette::ink, {0.5f, 1.0f}, {0, -48}, {500, 64});
    const auto rowLabel = [&](const char* name, const char* text, float y) {
        makeLabel(panel, name, fa(text), 30, palette::ink, {1.0f, 1.0f}, {-32, y}, {170, 56})
            .setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle);
    };
    rowLabel("MusicLabel", "موسیقی", -118);
    c.musicVolume = &makeSlider(panel, "MusicVolume", {0.0f, 1.0f}, {170, -124});
    c.music = &makeSwitch(panel, "MusicToggle", {0.0f, 1.0f}, {30, -118});
    rowLabel("DialogueLabel", "گفت‌وگوها", -196);
    c.dialogueVolume = &makeSlider(panel, "DialogueVolume", {0.0f, 1.0f}, {170, -202});
    c.dialogue = &makeSwitch(panel, "DialogueToggle", {0.0f, 1.0f}, {30, -196});
    rowLabel("EffectsLabel", "صداها", -274);
    c.effectsVolume = &makeSlider(panel, "EffectsVolume", {0.0f, 1.0f}, {170, -280});
    rowLabel("LargeTextLabel", "نوشته‌ی درشت", -352);
    c.largeText = &makeSwitch(panel, "LargeTextToggle", {0.0f, 1.0f}, {30, -352});
    c.keys = &makeButton(panel, "Keys", fa("کلیدها"), {0.5f, 0.0f}, {115, 176}, {210, 70}, palette::frame);
    c.reset = &makeButton(panel, "Reset", fa("شروع از نو"), {0.5f, 0.0f}, {-115, 176}, {210, 70}, palette::pomegranate);
    c.credits = &makeButton(panel, "Credits", fa("سازندگان"), {0.5f, 0.0f}, {-115, 80}, {210, 76}, palette::saffron, palette::ink);
    c.close = &makeButton(panel, "Close", fa("بستن"), {0.5f, 0.0f}, {115, 80}, {210, 76});
    eng::Text& version = makeLabel(panel, "Version", "", 20, palette::frame, {0.5f, 0.0f}, {0, 26}, {520, 36});
    focusPage(window, c.musicVolume, c.close);
    options._obj = window;
    options._versionText = version;
    options._musicToggle = *c.music;
    options._dialogueToggle = *c.dialogue;
    options._musicSlider = *c.musicVolume;
    options._dialogueSlider = *c.dialogueVolume;
    options._effectsSlider = *c.effectsVolume;
    options._largeTextToggle = *c.largeText;
    return options;
}

// Each row: the action on the right and its key on the left; the whole row is the button.
game::Menu_Keys& buildKeys(eng::GameObject& canvas, eng::Button*& defaults, eng::Button*& close,
                           std::array<eng::Button*, eng::kActionCount>& rows) {
    auto& host = makeFill(canvas, "Keys");
    auto& keys = host.addComponent<game::Menu_Keys>();
    auto& window = makeFill(host, "Window");
    addPanel(window, kDim, 0);
    auto& panel = makeFramedPanel(window, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 680});
    makeLabel(panel, "Title", fa("کلیدها"), 44, palette::ink, {0.5f, 1.0f}, {0, -34}, {500, 60}).setRaycastTarget(false);
    for (int i = 0; i < eng::kActionCount; ++i) {
        const auto a = static_cast<eng::Action>(i);
        const float y = -96.0f - 54.0f * static_cast<float>(i);
        eng::Button& row = makeButton(panel, std::string("Row") + eng::Actions::name(a), "", {0.5f, 1.0f}, {0, y}, {480, 48},
                                      Color::hex(0xF6E6C4), palette::ink);
        makeLabel(row.gameObject(), "Action", fa(game::Menu_Keys::ActionLabel(a)), 28, palette::ink, {1.0f, 0.5f}, {-16, 0}, {200, 44})
            .setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle)
            .setRaycastTarget(false);
        eng::Text& key = makeLabel(row.gameObject(), "Key", "", 26, palette::frame, {0.0f, 0.5f}, {16, 0}, {240, 44});
        key.setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle).setRaycastTarget(false);
        keys._keyTexts[static_cast<std::size_t>(i)] = key;
        keys._rows[static_cast<std::size_t>(i)] = row;
        rows[static_cast<std::size_t>(i)] = &row;
    }
    eng::Text& message = makeLabel(panel, "Message", "", 24, palette::pomegranate, {0.5f, 0.0f}, {0, 104}, {520, 40});
    message.setRaycastTarget(false);
    defaults = &makeButton(panel, "Defaults", fa("کلیدهای اول"), {0.5f, 0.0f}, {-115, 24}, {210, 70}, palette::saffron, palette::ink);
    close = &makeButton(panel, "Close", fa("بستن"), {0.5f, 0.0f}, {115, 24}, {210, 70});
    // While it waits, this covers the rows: neither focus nor a tap reaches them, and a tap gives up.
    auto& listening = makeFill(window, "Listening");
    addPanel(listening, Color(0.03f, 0.02f, 0.05f, 0.35f), 0);
    auto& prompt = makeFramedPanel(listening, "Prompt", {0.5f, 0.5f}, {0, 0}, {460, 150}, palette::paper, palette::saffron);
    makeLabel(prompt, "Words", fa("کلید تازه را بزن"), 38, palette::ink, {0.5f, 1.0f}, {0, -20}, {420, 56}).setRaycastTarget(false);
    makeLabel(prompt, "Cancel", fa("Esc یا لمس: انصراف"), 24, palette::frame, {0.5f, 0.0f}, {0, 18}, {420, 40}).setRaycastTarget(false);
    listening.setActive(false);
    keys._scope = focusPage(window, rows[0], close);
    keys._obj = window;
    keys._listening = listening;
    keys._message = message;
    window.setActive(false);
    return keys;
}

game::CreditsWindow& buildCredits(eng::GameObject& canvas, eng::Button*& close) {
    auto& host = makeFill(canvas, "Credits");
    auto& credits = host.addComponent<game::CreditsWindow>();
    auto& window = makeFill(host, "Window");
    addPanel(window, kDim, 0);
    auto& panel = makeFramedPanel(window, "Panel", {0.5f, 0.5f}, {0, -10}, {560, 580});
    makeLabel(panel, "Title", fa("سازندگان"), 50, palette::ink, {0.5f, 1.0f}, {0, -40}, {500, 66}).setRaycastTarget(false);
    auto& view = makeRect(panel, "View", {0.5f, 0.5f}, {0, 4}, {500, 360});
    eng::RectTransform::of(view).setPivot({0.5f, 0.5f});
    view.addComponent<eng::RectMask>();
    addPanel(view, Color::hex(0xF6E6C4), 12);
    // The content hangs from the view's bottom and rises through it.
    auto& content = makeRect(view, "Content", {0.5f, 0.0f}, {0, 0}, {480, 1000});
    eng::RectTransform::of(content).setPivot({0.5f, 1.0f});
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"کوچه استودیو", ""},      {"طراحی بازی", "گروه بازارچه"}, {"برنامه‌نویسی", "تیم موتور کوچه"},
        {"نقاشی و رنگ", "کارگاه نقش"}, {"صدا و موسیقی", "آوای محله"},   {"نوشتن قصه‌ها", "دفتر خاطرات محله"},
        {"آزمودن", "همسایه‌های صبور"}, {"سپاس", "از همه‌ی بازیکنان"}};
    float y = -20;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool head = lines[i].second.empty();
        makeLabel(content, "Role" + std::to_string(i), fa(lines[i].first), head ? 44 : 30, head ? palette::frame : palette::ink,
                  {0.5f, 1.0f}, {0, y}, {460, 50})
            .setRaycastTarget(false);
        y -= 48;
        if (!head) {
            makeLabel(content, "Name" + std::to_string(i), fa(lines[i].second), 36, palette::turquoise, {0.5f, 1.0f}, {0, y}, {460, 54})
                .setRaycastTarget(false);
            y -= 70;
        } else {
            y -= 30;
        }
    }
    close = &makeButton(panel, "Close", fa("بستن"), {0.5f, 0.0f}, {0, 24}, {220, 70});
    focusPage(window, close, close);
    credits._obj = window;
    credits.contentTransform = eng::RectTransform::of(content);
    // From just below the view to past its top: the whole text passes, then starts over.
    credits.startY = 0.0f;
    credits.endY = 360.0f + (-y) + 20.0f;
    credits.speed = 45.0f;
    return credits;
}

game::Menu_TutorialPage& buildHelp(eng::GameObject& canvas) {
    auto& host = makeFill(canvas, "Help");
    auto& help = host.addComponent<game::Menu_TutorialPage>();
    auto& window = makeFill(host, "Window");
    addPanel(window, kDim, 0);
    auto& panel = makeFramedPanel(window, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 420});
    makeLabel(panel, "Title", fa("راهنما"), 46, palette::ink, {0.5f, 1.0f}, {0, -50}, {500, 64});
    const char* pages[] = {"با دکمه‌های پایین صفحه در کوچه راه برو.", "روی همسایه‌ها و مغازه‌ها بزن تا با آن‌ها حرف بزنی.",
                           "در مغازه سفارش مشتری‌ها را آماده کن و سکه بگیر."};
    help._obj = window;
    focusPage(window);
    for (int i = 0; i < 3; ++i) {
        auto& page = makeFill(panel, "Page" + std::to_string(i));
        makeLabel(page, "Words", fa(pages[i]), 36, palette::ink, {0.5f, 0.5f}, {0, 20}, {480, 150})
            .setWrap(true)
            .setRightToLeft(true);
        eng::Button& next = makeButton(page, "Next", fa(i < 2 ? "ادامه" : "فهمیدم"), {0.5f, 0.0f}, {0, 30}, {240, 76});
        (void)next.onClick.subscribe(host, eng::bind(help, &game::Menu_TutorialPage::OnButtonClick));
        help.Pages.push_back({page, next.gameObject(), 1.0f});
    }
    window.setActive(false);
    return help;
}

// Persian digits for the chapters' numbers.
std::string persianNumber(int n) {
    static const char* const digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    const std::string plain = std::to_string(n);
    std::string out;
    for (const char c : plain) out += digits[c - '0'];
    return out;
}

// One row per episode of the story's tables (the page shows the done ones);
// each row replays its episode.
game::Menu_Chapters& buildChapters(eng::GameObject& canvas, eng::GameObject& openButton, eng::Button*& close) {
    auto& host = makeFill(canvas, "Chapters");
    auto& chapters = host.addComponent<game::Menu_Chapters>();
    std::string save = game::StoryData::kSaveName;
    const std::vector<game::StoryData::Episode> episodes = game::StoryData::ReadTables(game::StoryData::kTables, &save, nullptr);
    chapters.SaveName = save;
    auto& window = makeFill(host, "Window");
    addPanel(window, kDim, 0);
    constexpr float kRowStep = 104.0f;
    constexpr float kFirstRowY = -176.0f;
    // Tall enough for every episode; the screen's 720 holds five.
    const float rows = static_cast<float>(std::clamp<std::size_t>(episodes.size(), 1, 5));
    auto& panel = makeFramedPanel(window, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 290.0f + kRowStep * rows});
    makeLabel(panel, "Title", fa("فصل‌ها"), 46, palette::ink, {0.5f, 1.0f}, {0, -40}, {500, 64}).setRaycastTarget(false);
    makeLabel(panel, "Note", fa("دوباره بازی کن؛ سکه‌ها و جای تو در قصه همان می‌ماند"), 24, palette::frame, {0.5f, 1.0f}, {0, -100},
              {520, 40})
        .setRaycastTarget(false);
    eng::Ref<game::Menu_Chapters> c(&chapters);
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        const game::StoryData::Episode& ep = episodes[i];
        eng::Button& row = makeButton(panel, "Row" + ep.Name, "", {0.5f, 1.0f}, {0, kFirstRowY - kRowStep * static_cast<float>(i)},
                                      {480, 88}, Color::hex(0xF6E6C4), palette::ink);
        auto& disc = makeRect(row.gameObject(), "Number", {1.0f, 0.5f}, {-14, 0}, {66, 66});
        addPanel(disc, palette::saffron, 0).setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
        makeLabel(disc, "Digits", fa(persianNumber(static_cast<int>(i) + 1)), 36, palette::ink, {0.5f, 0.5f}, {0, 0}, {66, 60})
            .setRaycastTarget(false);
        makeLabel(row.gameObject(), "Title", fa(ep.Title.empty() ? ep.Name : ep.Title), 32, palette::ink, {1.0f, 0.5f}, {-96, 0},
                  {360, 60})
            .setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle)
            .setRaycastTarget(false);
        const int index = static_cast<int>(i);
        (void)row.onClick.subscribe(canvas, eng::bindFn(c, [c, index] { c->OnRowClick(index); }));
        chapters.Rows.push_back({ep.Name, !ep.StartFilm.empty(), eng::Ref<eng::GameObject>(&row.gameObject())});
        row.gameObject().setActive(false);
    }
    close = &makeButton(panel, "Close", fa("بازگشت"), {0.5f, 0.0f}, {0, 28}, {220, 70});
    chapters.FirstRowY = kFirstRowY;
    chapters.RowStep = kRowStep;
    chapters._scope = focusPage(window, nullptr, close);
    chapters._obj = window;
    chapters._openButton = openButton;
    window.setActive(false);
    return chapters;
}

} // namespace

void buildMenuScene(eng::Scene& scene) {
    auto& canvas = makeCanvasRoot(scene, "Menu", 0);
    auto& menu = canvas.addComponent<game::Menu>();
    menu.MyScene = game::SceneEnum::Menu;
    eng::Ref<game::Menu> m(&menu);

    auto& first = makeFill(canvas, "FirstPage");
    buildFirstPage(first);
    eng::Button& touch = touchArea(makeFill(first, "TouchToContinue"));
    (void)touch.onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnFirstScreenClick));
    focusPage(first, &touch);

    auto& second = makeFill(canvas, "SecondPage");
    const Room room = buildSecondPage(second);
    (void)room.play->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnPlayClick));
    (void)room.store->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnStoreClick));
    (void)room.phone->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnPhoneClick));
    (void)room.options->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnOptionClick));
    (void)room.back->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnBackToFirstScreenClick));
    focusPage(second, room.play, room.back);

    // Over both pages, under the windows opened from them.
    auto& slideTap = makeFill(canvas, "SlideTap");
    auto& slideTapper = slideTap.addComponent<game::Menu_SlideTap>();
    slideTapper.Catcher = addPanel(slideTap, Color(0, 0, 0, 0), 0);
    slideTapper.Catcher->setRaycastTarget(false);

    OptionControls oc;
    game::Menu_Options& options = buildOptions(canvas, oc);
    eng::Ref<game::Menu_Options> o(&options);
    (void)oc.music->onValueChanged.subscribe(canvas, eng::bindFn(o, [o](bool) { o->OnMusicToggleClick(); }));
    (void)oc.dialogue->onValueChanged.subscribe(canvas, eng::bindFn(o, [o](bool) { o->OnDialoguesToggleClick(); }));
    (void)oc.largeText->onValueChanged.subscribe(canvas, eng::bindFn(o, [o](bool) { o->OnLargeTextClick(); }));
    for (eng::Slider* volume : {oc.musicVolume, oc.dialogueVolume, oc.effectsVolume})
        (void)volume->onValueChanged.subscribe(canvas, eng::bindFn(o, [o](float) { o->OnVolumeChanged(); }));
    (void)oc.reset->onClick.subscribe(canvas, eng::bind(o, &game::Menu_Options::OnResetClick));
    (void)oc.credits->onClick.subscribe(canvas, eng::bind(o, &game::Menu_Options::OnCreditsClick));
    (void)oc.close->onClick.subscribe(canvas, eng::bind(o, &game::Menu_Options::Deactive));
    (void)oc.keys->onClick.subscribe(canvas, eng::bind(o, &game::Menu_Options::OnKeysClick));

    eng::Button* keysDefaults = nullptr;
    eng::Button* keysClose = nullptr;
    std::array<eng::Button*, eng::kActionCount> keyRows{};
    game::Menu_Keys& keys = buildKeys(canvas, keysDefaults, keysClose, keyRows);
    eng::Ref<game::Menu_Keys> k(&keys);
    for (int i = 0; i < eng::kActionCount; ++i) {
        const auto a = static_cast<eng::Action>(i);
        (void)keyRows[static_cast<std::size_t>(i)]->onClick.subscribe(canvas, eng::bindFn(k, [k, a] { k->OnRowClick(a); }));
    }
    (void)keysDefaults->onClick.subscribe(canvas, eng::bind(k, &game::Menu_Keys::OnDefaultsClick));
    (void)keysClose->onClick.subscribe(canvas, eng::bind(k, &game::Menu_Keys::Deactive));
    options._keys = keys;

    eng::Button* closeCredits = nullptr;
    game::CreditsWindow& credits = buildCredits(canvas, closeCredits);
    (void)closeCredits->onClick.subscribe(canvas, eng::bind(credits, &game::CreditsWindow::Deactivate));

    eng::Button* closeChapters = nullptr;
    game::Menu_Chapters& chapters = buildChapters(canvas, room.chapters->gameObject(), closeChapters);
    (void)closeChapters->onClick.subscribe(canvas, eng::bind(chapters, &game::Menu_Chapters::Deactive));
    (void)room.chapters->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnChaptersClick));
    room.chapters->gameObject().setActive(false);

    game::Menu_TutorialPage& help = buildHelp(canvas);
    eng::Ref<game::Menu_TutorialPage> h(&help);
    (void)room.help->onClick.subscribe(canvas, eng::bindFn(h, [h] { h->Active(nullptr); }));

    menu._options = options;
    menu._credits = credits;
    menu._chapters = chapters;
    menu._firstPage = first;
    menu._secondPage = second;
    menu.PlayButton = *room.play;
    auto& anim = canvas.addComponent<eng::Animator>();
    (void)anim.setController("anim/menu/Menu");
    menu.baseAnimator = anim;
    slideTapper.Slides = anim;
}

} // namespace content
