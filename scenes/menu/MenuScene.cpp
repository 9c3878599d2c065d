/*
 * Builds the main menu: a title page, the room with its buttons, and the windows for options,
 * keys, credits, chapters and help. Each builder lays out its part from a named page of one shared
 * layout and fills in a game component. Buttons that need wiring outside the builder are passed
 * back as plain pointers, through a struct or an out parameter. buildMenuScene then subscribes
 * their handlers, links the windows to the menu and adds the animator that the menu shares with
 * the slide catcher. The order matters in places: the chapters window, for example, needs the
 * room's button to exist.
 */
#include "scenes/menu/MenuScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "scenes/ui/Layout.h"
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

// Builds a whole-rectangle touch area: an invisible image that takes the pointer and a button on it.
eng::Button& touchArea(eng::GameObject& g) {
    // Fully transparent but still a pointer target; without an image the button would have no
    // surface to hit.
    addPanel(g, Color(0, 0, 0, 0), 0);
    return g.addComponent<eng::Button>();
}

// An on/off switch: a grey track with its knob on the left; on, a turquoise track with the knob on the right.
eng::Toggle& makeSwitch(eng::GameObject& parent, const ui::LayoutPage& L, const std::string& name) {
    auto& track = L.rect(parent, name);
    addPanel(track, Color::hex(0xB9AD9A), 28);
    auto& offKnob = makeRect(track, "OffKnob", {0.0f, 0.5f}, {6, 0}, {44, 44});
    addPanel(offKnob, palette::paper, 0).setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    // Fills the whole track and is added after the grey state's knob, so the turquoise state
    // covers it. Its own knob is its child and belongs to that state.
    auto& on = makeFill(track, "On");
    eng::Image& onFill = addPanel(on, palette::turquoise, 28);
    onFill.setRaycastTarget(false);
    auto& onKnob = makeRect(on, "Knob", {1.0f, 0.5f}, {-6, 0}, {44, 44});
    // The knobs and the fill all decline the pointer, so a tap anywhere on the switch lands on the
    // track, which carries the toggle.
    addPanel(onKnob, palette::paper, 0).setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    auto& t = track.addComponent<eng::Toggle>();
    t.setGraphic(&onFill);
    return t;
}

// The title: the name of the game over the evening skyline of the neighbourhood.
void buildFirstPage(eng::GameObject& page, const ui::Layout& layout) {
    const ui::LayoutPage L(layout, "title");
    L.cover(page, "Sky", "Sky");
    // The last light of the evening, in bands down to the roofs.
    const Color dusk[] = {Color::hex(0x22324C), Color::hex(0x2B3B58), Color::hex(0x354666), Color::hex(0x415174), Color::hex(0x4E5B7C)};
    // The bands all start at the bottom edge and shrink from 460 to 220 in steps of 60. Each
    // shorter band covers the lower part of the one before, leaving a strip 60 high visible, so
    // they must be added from tallest to shortest.
    for (int i = 0; i < 5; ++i) {
        auto& band = makeRect(page, "Dusk" + std::to_string(i), {0.5f, 0.0f}, {0, 0}, {2400, 460.0f - 60.0f * static_cast<float>(i)});
        addPanel(band, dusk[i], 0).setRaycastTarget(false);
    }
    L.tile(page, "Moon").getComponent<eng::Image>()->setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    // Five copies side by side, each placed one picture width from the next. The far row spans
    // 3200 and the mid row 3600, enough to run past the sides of a wide screen. Adding 2 to i
    // names the copies 0 to 4.
    for (int i = -2; i <= 2; ++i) {
        auto& far = makeRect(page, "Far" + std::to_string(i + 2), {0.5f, 0.0f}, {static_cast<float>(i) * 640.0f, 150}, {640, 160});
        addPanel(far, Color(1, 1, 1, 1), 0).setSprite("story/art/skyline_far.png").setRaycastTarget(false);
        // Replaces the white given to the panel with a tint. The far row is lighter than the mid
        // row, which gives the skyline its depth.
        far.getComponent<eng::Image>()->setColor(Color::hex(0x54607E));
        auto& mid = makeRect(page, "Mid" + std::to_string(i + 2), {0.5f, 0.0f}, {static_cast<float>(i) * 720.0f, 0}, {720, 212});
        addPanel(mid, Color(1, 1, 1, 1), 0).setSprite("story/art/skyline_mid.png").setRaycastTarget(false);
        mid.getComponent<eng::Image>()->setColor(Color::hex(0x2A3550));
    }
    L.label(page, "Title").setRaycastTarget(false);
    L.label(page, "Subtitle").setRaycastTarget(false);
    // Only the drawn prompt: it and its words decline the pointer, and the tap is taken by the
    // full-page area that buildMenuScene lays over this page.
    auto& touch = L.tile(page, "Touch");
    touch.getComponent<eng::Image>()->setRaycastTarget(false);
    L.label(touch, "Words", "TouchWords", 0).setRaycastTarget(false);
}

// The room's buttons on their way from buildSecondPage to buildMenuScene. The pointers do not own
// anything; the buttons belong to the scene. Each starts null and is set before the struct is
// returned, so the caller uses them without a check.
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
Room buildSecondPage(eng::GameObject& page, const ui::Layout& layout) {
    Room r;
    const ui::LayoutPage L(layout, "room");
    L.cover(page, "Wall", "Wall");
    auto& picture = L.tile(page, "Picture");
    picture.getComponent<eng::Image>()->setSprite("menu/art/room.png").setRaycastTarget(false);

    // A child of the picture and not of the page, so the phone keeps its place in the drawing
    // however the screen is shaped.
    auto& phoneSpot = L.tile(picture, "Phone");
    phoneSpot.getComponent<eng::Image>()->setSprite("menu/art/phone.png");
    // The phone is a picture tile, so the button has to be added by hand, unlike those made by
    // L.button below.
    r.phone = &phoneSpot.addComponent<eng::Button>();
    auto& tag = L.tile(phoneSpot, "Tag");
    // The tag and its words let taps through to the phone they label.
    tag.getComponent<eng::Image>()->setRaycastTarget(false);
    L.label(tag, "Words", "TagWords", 0).setRaycastTarget(false);

    r.play = &L.button(page, "Play");
    r.store = &L.button(page, "Store");
    // Shown once an episode is done (Menu_Chapters::Refresh).
    r.chapters = &L.button(page, "Chapters");
    r.options = &L.button(page, "Options");
    r.help = &L.button(page, "Help");
    r.back = &L.button(page, "Back");
    return r;
}

// A volume slider: a grey track, a turquoise fill up to the value and a round knob at it.
eng::Slider& makeSlider(eng::GameObject& parent, const ui::LayoutPage& L, const std::string& name) {
    auto& track = L.rect(parent, name);
    addPanel(track, Color::hex(0xB9AD9A), 22);
    auto& fill = makeRect(track, "Fill", {0.0f, 0.0f}, {0, 0}, {0, 0});
    // Anchors from corner to corner with no extra size make the fill as large as the track,
    // whatever size the layout gives it. The slider takes over this rectangle below.
    eng::RectTransform::of(fill).setAnchors({0, 0}, {1, 1}).setSizeDelta({0, 0});
    addPanel(fill, palette::turquoise, 22).setRaycastTarget(false);
    auto& knob = makeRect(track, "Knob", {0.5f, 0.5f}, {0, 0}, {40, 40});
    // As with the fill, the knob declines the pointer, so a press or drag anywhere reaches the
    // track, where the slider is.
    addPanel(knob, palette::paper, 0).setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    auto& slider = track.addComponent<eng::Slider>();
    slider.setFill(&eng::RectTransform::of(fill));
    slider.setHandle(&eng::RectTransform::of(knob));
    return slider;
}

// Filled by buildOptions through its out parameter, because the function's return value is already
// the options component. The pointers are null before that call, and the scene owns the controls.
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
game::Menu_Options& buildOptions(eng::GameObject& canvas, const ui::Layout& layout, OptionControls& c) {
    const ui::LayoutPage L(layout, "options");
    auto& host = makeFill(canvas, "Options");
    auto& options = host.addComponent<game::Menu_Options>();
    auto& window = L.cover(host, "Window", "Dim");
    auto& panel = L.panel(window, "Panel");
    L.label(panel, "Title");
    // Shared by the row names, so that their right alignment is set in one place.
    const auto rowLabel = [&](const char* name) { L.label(panel, name).setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle); };
    rowLabel("MusicLabel");
    c.musicVolume = &makeSlider(panel, L, "MusicVolume");
    c.music = &makeSwitch(panel, L, "MusicToggle");
    rowLabel("DialogueLabel");
    c.dialogueVolume = &makeSlider(panel, L, "DialogueVolume");
    c.dialogue = &makeSwitch(panel, L, "DialogueToggle");
    rowLabel("EffectsLabel");
    c.effectsVolume = &makeSlider(panel, L, "EffectsVolume");
    rowLabel("LargeTextLabel");
    c.largeText = &makeSwitch(panel, L, "LargeTextToggle");
    c.keys = &L.button(panel, "Keys");
    c.reset = &L.button(panel, "Reset");
    c.credits = &L.button(panel, "Credits");
    c.close = &L.button(panel, "Close");
    eng::Text& version = L.label(panel, "Version");
    // Names the music volume as the first control and Close as the way back.
    focusPage(window, c.musicVolume, c.close);
    // The component lives on the host and its window is a child, so the window can be hidden
    // without switching off the component.
    options._obj = window;
    options._versionText = version;
    // The component and the caller both need these controls: it keeps them as references here, and
    // buildMenuScene subscribes to them afterwards through `c`. The pointers may be dereferenced
    // because all of them were set above.
    options._musicToggle = *c.music;
    options._dialogueToggle = *c.dialogue;
    options._musicSlider = *c.musicVolume;
    options._dialogueSlider = *c.dialogueVolume;
    options._effectsSlider = *c.effectsVolume;
    options._largeTextToggle = *c.largeText;
    return options;
}

// Each row: the action on the right and its key on the left; the whole row is the button.
game::Menu_Keys& buildKeys(eng::GameObject& canvas, const ui::Layout& layout, eng::Button*& defaults, eng::Button*& close,
                           std::array<eng::Button*, eng::kActionCount>& rows) {
    const ui::LayoutPage L(layout, "keys");
    auto& host = makeFill(canvas, "Keys");
    auto& keys = host.addComponent<game::Menu_Keys>();
    auto& window = L.cover(host, "Window", "Dim");
    auto& panel = L.panel(window, "Panel");
    L.label(panel, "Title").setRaycastTarget(false);
    // Treats the actions as the numbers 0 to kActionCount - 1 without gaps; an Action value
    // outside that range would get no row.
    for (int i = 0; i < eng::kActionCount; ++i) {
        const auto a = static_cast<eng::Action>(i);
        // The object is named after the action, while the index i tells the layout which step of
        // the shared "Row" box to use.
        eng::Button& row = L.button(panel, std::string("Row") + eng::Actions::name(a), "Row", i);
        eng::Text& action = L.label(row.gameObject(), "Action");
        action.setText(fa(game::Menu_Keys::ActionLabel(a)));
        action.setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle).setRaycastTarget(false);
        // The key's label is only placed here. No text is set; the component gets the label below
        // for that.
        eng::Text& key = L.label(row.gameObject(), "Key");
        key.setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle).setRaycastTarget(false);
        // The same index is used in the component's two lists and in the caller's array, so entry
        // i stands for action i in all three.
        keys._keyTexts[static_cast<std::size_t>(i)] = key;
        keys._rows[static_cast<std::size_t>(i)] = row;
        rows[static_cast<std::size_t>(i)] = &row;
    }
    eng::Text& message = L.label(panel, "Message");
    message.setRaycastTarget(false);
    defaults = &L.button(panel, "Defaults");
    close = &L.button(panel, "Close");
    // While it waits, this covers the rows: neither focus nor a tap reaches them, and a tap gives up.
    auto& listening = L.cover(window, "Listening", "Listening");
    // A child of the covering layer, so the prompt appears and disappears with it.
    auto& prompt = L.panel(listening, "Prompt");
    L.label(prompt, "Words", "PromptWords", 0).setRaycastTarget(false);
    L.label(prompt, "Cancel").setRaycastTarget(false);
    listening.setActive(false);
    // Uses rows[0], so it has to follow the loop, and there must be at least one action.
    keys._scope = focusPage(window, rows[0], close);
    keys._obj = window;
    keys._listening = listening;
    keys._message = message;
    // Hidden last; the host and its component stay active.
    window.setActive(false);
    return keys;
}

// The scrolling text is a column of labels in Content, seen through View. The component moves
// Content from startY to endY, so the column's length must be measured while it is built.
game::CreditsWindow& buildCredits(eng::GameObject& canvas, const ui::Layout& layout, eng::Button*& close) {
    const ui::LayoutPage L(layout, "credits");
    auto& host = makeFill(canvas, "Credits");
    auto& credits = host.addComponent<game::CreditsWindow>();
    auto& window = L.cover(host, "Window", "Dim");
    auto& panel = L.panel(window, "Panel");
    L.label(panel, "Title").setRaycastTarget(false);
    auto& view = L.rect(panel, "View");
    // Clips the text to the view, so lines that have scrolled out are not drawn over the rest of
    // the panel.
    view.addComponent<eng::RectMask>();
    addPanel(view, L["View"].fillOr(Color::clear()), L["View"].radius);
    auto& content = L.rect(view, "Content");
    // Each entry is a role and a name. An empty name marks a heading, which gets larger type and
    // only one label.
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"کوچه استودیو", ""},      {"طراحی بازی", "گروه بازارچه"}, {"برنامه‌نویسی", "تیم موتور کوچه"},
        {"نقاشی و رنگ", "کارگاه نقش"}, {"صدا و موسیقی", "آوای محله"},   {"نوشتن قصه‌ها", "دفتر خاطرات محله"},
        {"آزمودن", "همسایه‌های صبور"}, {"سپاس", "از همه‌ی بازیکنان"}};
    // The cursor starts 20 below the top of the content and grows more negative with each label.
    float y = -20;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool head = lines[i].second.empty();
        makeLabel(content, "Role" + std::to_string(i), fa(lines[i].first), head ? 44 : 30, head ? palette::frame : palette::ink,
                  {0.5f, 1.0f}, {0, y}, {460, 50})
            .setRaycastTarget(false);
        // A heading takes 48 + 30 = 78 in all, and a role with its name 48 + 70 = 118.
        y -= 48;
        if (!head) {
            makeLabel(content, "Name" + std::to_string(i), fa(lines[i].second), 36, palette::turquoise, {0.5f, 1.0f}, {0, y}, {460, 54})
                .setRaycastTarget(false);
            y -= 70;
        } else {
            y -= 30;
        }
    }
    close = &L.button(panel, "Close");
    focusPage(window, close, close);
    credits._obj = window;
    credits.contentTransform = eng::RectTransform::of(content);
    // From just below the view to past its top: the whole text passes, then starts over.
    credits.startY = 0.0f;
    // With the present list the cursor stops at -20 - 78 - 7 × 118 = -924, so this is the view's
    // height plus 944. It is worked out from the cursor, so the travel grows by itself when a line
    // is added.
    credits.endY = L["View"].size.y + (-y) + 20.0f;
    credits.speed = 45.0f;
    return credits;
}

// Three pages fill the same panel, each with its own words and button. The buttons share one
// handler, and the component has the pages in reading order.
game::Menu_TutorialPage& buildHelp(eng::GameObject& canvas, const ui::Layout& layout) {
    const ui::LayoutPage L(layout, "help");
    auto& host = makeFill(canvas, "Help");
    auto& help = host.addComponent<game::Menu_TutorialPage>();
    auto& window = L.cover(host, "Window", "Dim");
    auto& panel = L.panel(window, "Panel");
    L.label(panel, "Title");
    const char* pages[] = {"با دکمه‌های پایین صفحه در کوچه راه برو.", "روی همسایه‌ها و مغازه‌ها بزن تا با آن‌ها حرف بزنی.",
                           "در مغازه سفارش مشتری‌ها را آماده کن و سکه بگیر."};
    help._obj = window;
    focusPage(window);
    for (int i = 0; i < 3; ++i) {
        auto& page = makeFill(panel, "Page" + std::to_string(i));
        eng::Text& words = L.label(page, "Words");
        words.setText(fa(pages[i]));
        // The sentences are longer than a line, so they need wrapping as well as right-to-left
        // order.
        words.setWrap(true).setRightToLeft(true);
        eng::Button& next = L.button(page, "Next");
        // Looks up the label inside the button to replace the layout's word: the first two pages
        // offer to continue and the last one to finish. A button without a label is left as it is.
        if (eng::Text* t = next.gameObject().getComponentInChildren<eng::Text>()) t->setText(fa(i < 2 ? "ادامه" : "فهمیدم"));
        (void)next.onClick.subscribe(host, eng::bind(help, &game::Menu_TutorialPage::OnButtonClick));
        // Pairs each page with its own button; the order of these entries is the order of the
        // pages.
        help.Pages.push_back({page, next.gameObject(), 1.0f});
    }
    window.setActive(false);
    return help;
}

// Persian digits for the chapters' numbers.
std::string persianNumber(int n) {
    // Strings and not chars, because each of these digits takes more than one byte in UTF-8. 12,
    // for example, becomes "۱۲". n must not be negative: a minus sign would index before the
    // table. The caller passes an index plus one, so the smallest value is 1.
    static const char* const digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    const std::string plain = std::to_string(n);
    std::string out;
    for (const char c : plain) out += digits[c - '0'];
    return out;
}

// One row per episode of the story's tables (the page shows the done ones);
// each row replays its episode.
game::Menu_Chapters& buildChapters(eng::GameObject& canvas, const ui::Layout& layout, eng::GameObject& openButton, eng::Button*& close) {
    const ui::LayoutPage L(layout, "chapters");
    auto& host = makeFill(canvas, "Chapters");
    auto& chapters = host.addComponent<game::Menu_Chapters>();
    // Starts as the default name and is passed by address, so the table reader can replace it.
    // SaveName must therefore be set after the call.
    std::string save = game::StoryData::kSaveName;
    const std::vector<game::StoryData::Episode> episodes = game::StoryData::ReadTables(game::StoryData::kTables, &save, nullptr);
    chapters.SaveName = save;
    auto& window = L.cover(host, "Window", "Dim");
    const ui::LayoutBox& rowBox = L["Row"];
    // Tall enough for every episode; the screen's 720 holds five.
    const float rows = static_cast<float>(std::clamp<std::size_t>(episodes.size(), 1, 5));
    auto& panel = L.panel(window, "Panel");
    // The layout's panel height is taken without any rows. The step is subtracted because rows run
    // downward with a negative y step, so each row makes the panel taller.
    eng::RectTransform::of(panel).setSize({L["Panel"].size.x, L["Panel"].size.y - rowBox.step.y * rows});
    L.label(panel, "Title").setRaycastTarget(false);
    L.label(panel, "Note").setRaycastTarget(false);
    eng::Ref<game::Menu_Chapters> c(&chapters);
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        const game::StoryData::Episode& ep = episodes[i];
        // A copy made in each pass, which the click handler captures by value; the row keeps its
        // own number after the loop has moved on.
        const int index = static_cast<int>(i);
        eng::Button& row = L.button(panel, "Row" + ep.Name, "Row", index);
        auto& disc = L.tile(row.gameObject(), "Number");
        disc.getComponent<eng::Image>()->setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
        // Numbers start at 1 on screen, while the handler works with the index from 0.
        L.label(disc, "Digits").setText(fa(persianNumber(index + 1))).setRaycastTarget(false);
        // An episode without a title shows its name instead, so no row is left blank.
        L.label(row.gameObject(), "Title", "RowTitle", 0)
            .setText(fa(ep.Title.empty() ? ep.Name : ep.Title))
            .setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle)
            .setRaycastTarget(false);
        (void)row.onClick.subscribe(canvas, eng::bindFn(c, [c, index] { c->OnRowClick(index); }));
        // Holds the name, whether the episode has a start film, and the row itself. Entries stay
        // in episode order, matching the index sent by the click.
        chapters.Rows.push_back({ep.Name, !ep.StartFilm.empty(), eng::Ref<eng::GameObject>(&row.gameObject())});
        row.gameObject().setActive(false);
    }
    close = &L.button(panel, "Close");
    // Hands the row geometry to the component. The step's sign is turned, so a downward step in
    // the layout becomes a positive distance.
    chapters.FirstRowY = rowBox.pos.y;
    chapters.RowStep = -rowBox.step.y;
    // No first control is named, since the rows are all hidden at this point; only Close is given.
    chapters._scope = focusPage(window, nullptr, close);
    chapters._obj = window;
    chapters._openButton = openButton;
    window.setActive(false);
    return chapters;
}

} // namespace

// Assembles the scene and does the wiring the builders leave open. Handlers go through references
// to the components, and the subscriptions are made with the canvas.
void buildMenuScene(eng::Scene& scene) {
    // Loaded once and lent to the builders; it lives only until this function ends, so nothing
    // that runs later may hold on to it.
    const ui::Layout layout = ui::Layout::load("menu/Layout");
    auto& canvas = makeCanvasRoot(scene, "Menu", 0);
    auto& menu = canvas.addComponent<game::Menu>();
    menu.MyScene = game::SceneEnum::Menu;
    eng::Ref<game::Menu> m(&menu);

    auto& first = makeFill(canvas, "FirstPage");
    buildFirstPage(first, layout);
    // Added after the title's art, so it lies over the whole page and a tap anywhere continues.
    eng::Button& touch = touchArea(makeFill(first, "TouchToContinue"));
    (void)touch.onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnFirstScreenClick));
    focusPage(first, &touch);

    auto& second = makeFill(canvas, "SecondPage");
    const Room room = buildSecondPage(second, layout);
    (void)room.play->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnPlayClick));
    (void)room.store->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnStoreClick));
    (void)room.phone->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnPhoneClick));
    (void)room.options->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnOptionClick));
    (void)room.back->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnBackToFirstScreenClick));
    focusPage(second, room.play, room.back);

    // Over both pages, under the windows opened from them.
    auto& slideTap = makeFill(canvas, "SlideTap");
    auto& slideTapper = slideTap.addComponent<game::Menu_SlideTap>();
    // Transparent and, to begin with, not a pointer target, so the pages under it can be used
    // until the catcher is turned on.
    slideTapper.Catcher = addPanel(slideTap, Color(0, 0, 0, 0), 0);
    slideTapper.Catcher->setRaycastTarget(false);

    OptionControls oc;
    game::Menu_Options& options = buildOptions(canvas, layout, oc);
    // The handlers below take no value, so small lambdas drop the one that the toggles and sliders
    // send.
    eng::Ref<game::Menu_Options> o(&options);
    (void)oc.music->onValueChanged.subscribe(canvas, eng::bindFn(o, [o](bool) { o->OnMusicToggleClick(); }));
    (void)oc.dialogue->onValueChanged.subscribe(canvas, eng::bindFn(o, [o](bool) { o->OnDialoguesToggleClick(); }));
    (void)oc.largeText->onValueChanged.subscribe(canvas, eng::bindFn(o, [o](bool) { o->OnLargeTextClick(); }));
    // One handler serves the three sliders and is not told which of them moved.
    for (eng::Slider* volume : {oc.musicVolume, oc.dialogueVolume, oc.effectsVolume})
        (void)volume->onValueChanged.subscribe(canvas, eng::bindFn(o, [o](float) { o->OnVolumeChanged(); }));
    (void)oc.reset->onClick.subscribe(canvas, eng::bind(o, &game::Menu_Options::OnResetClick));
    (void)oc.credits->onClick.subscribe(canvas, eng::bind(o, &game::Menu_Options::OnCreditsClick));
    (void)oc.close->onClick.subscribe(canvas, eng::bind(o, &game::Menu_Options::Deactive));
    (void)oc.keys->onClick.subscribe(canvas, eng::bind(o, &game::Menu_Options::OnKeysClick));

    // Set by buildKeys through its reference parameters, together with the row array, and not to
    // be used before that call.
    eng::Button* keysDefaults = nullptr;
    eng::Button* keysClose = nullptr;
    std::array<eng::Button*, eng::kActionCount> keyRows{};
    game::Menu_Keys& keys = buildKeys(canvas, layout, keysDefaults, keysClose, keyRows);
    eng::Ref<game::Menu_Keys> k(&keys);
    for (int i = 0; i < eng::kActionCount; ++i) {
        // Captured by value, so each row keeps its own action.
        const auto a = static_cast<eng::Action>(i);
        (void)keyRows[static_cast<std::size_t>(i)]->onClick.subscribe(canvas, eng::bindFn(k, [k, a] { k->OnRowClick(a); }));
    }
    (void)keysDefaults->onClick.subscribe(canvas, eng::bind(k, &game::Menu_Keys::OnDefaultsClick));
    (void)keysClose->onClick.subscribe(canvas, eng::bind(k, &game::Menu_Keys::Deactive));
    // The options window opens the keys window, so the link is made here and not on the menu.
    options._keys = keys;

    eng::Button* closeCredits = nullptr;
    game::CreditsWindow& credits = buildCredits(canvas, layout, closeCredits);
    (void)closeCredits->onClick.subscribe(canvas, eng::bind(credits, &game::CreditsWindow::Deactivate));

    eng::Button* closeChapters = nullptr;
    // Passes the room's button along so the chapters component can show or hide it.
    game::Menu_Chapters& chapters = buildChapters(canvas, layout, room.chapters->gameObject(), closeChapters);
    (void)closeChapters->onClick.subscribe(canvas, eng::bind(chapters, &game::Menu_Chapters::Deactive));
    (void)room.chapters->onClick.subscribe(canvas, eng::bind(m, &game::Menu::OnChaptersClick));
    room.chapters->gameObject().setActive(false);

    game::Menu_TutorialPage& help = buildHelp(canvas, layout);
    // Opening help takes an argument, so a lambda supplies it; a plain bind would not fit a click
    // that sends nothing.
    eng::Ref<game::Menu_TutorialPage> h(&help);
    (void)room.help->onClick.subscribe(canvas, eng::bindFn(h, [h] { h->Active(nullptr); }));

    // The windows and pages are linked once all of them exist. The handlers subscribed above run
    // on a later click, when these references are already set.
    menu._options = options;
    menu._credits = credits;
    menu._chapters = chapters;
    menu._firstPage = first;
    menu._secondPage = second;
    menu.PlayButton = *room.play;
    auto& anim = canvas.addComponent<eng::Animator>();
    (void)anim.setController("anim/menu/Menu");
    menu.baseAnimator = anim;
    // The catcher gets the same animator as the menu, so both work with the same slides.
    slideTapper.Slides = anim;
}

} // namespace content
