/*
 * Builds the online side of the game in code: a session object with its time service, the gift
 * phone with a gifts window nested in it, and a connection page that is a scene of its own. The
 * interface builders share one path: create objects from a page of the same layout resource, add
 * the game component to a host, hand it references to its widgets, and subscribe the widgets'
 * events to its methods. What a click does is decided in those components. registerOnline makes
 * the connection scene known by name and adds the session's last record to the run report.
 */
#include "scenes/online/OnlinePrefab.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "scenes/ui/Layout.h"
#include "scenes/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/testing/BotRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/online/ConnectionServerScene.h"
#include "game/online/FetchGifts.h"
#include "game/online/GiftSection.h"
#include "game/online/GiftsWindow.h"
#include "game/online/Phone.h"
#include "game/online/ServerSystem.h"
#include "game/online/ServerTime.h"

namespace content::online {

using eng::Vec2;
using namespace content::ui;

namespace {

constexpr int kPhoneSortingOrder = 900; // under the message box (1000)
constexpr const char* kLayout = "online/Layout";

// The component sits on the host while the visible parts hang under a child root, so switching the
// root off does not switch off the component's own object. The gifts window keeps the returned
// reference to reach the section.
game::Orvane::GiftSection& buildGiftSection(eng::GameObject& window, const ui::LayoutPage& L) {
    auto& host = makeFill(window, "GiftSectionHost");
    auto& section = host.addComponent<game::Orvane::GiftSection>();
    auto& root = makeFill(host, "GiftSection");
    section.Root = root;
    auto& icon = L.rect(root, "ItemImage");
    section.itemImage = icon.addComponent<eng::Image>();
    section.itemImage->setSprite("economy/coin.png");
    section.itemNameText = L.label(root, "ItemName");
    section.reasonText = L.label(root, "Reason");
    section.reasonText->setWrap(true).setRightToLeft(true);
    auto& collect = L.button(root, "Collect");
    (void)collect.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::GiftSection>(section), &game::Orvane::GiftSection::CollectButton_Click));
    root.setActive(false);
    return section;
}

// Splits host and root the same way as the gift section, and reads the "gifts" page of the layout
// that buildPhone has already loaded.
game::Orvane::GiftsWindow& buildGiftsWindow(eng::GameObject& parent, const ui::Layout& layout) {
    const ui::LayoutPage L(layout, "gifts");
    auto& host = makeFill(parent, "GiftsWindowHost");
    auto& w = host.addComponent<game::Orvane::GiftsWindow>();
    auto& root = makeFill(host, "GiftsWindow");
    w.Root = root;
    auto& panel = L.panel(root, "Panel");

    // The downloading, error and empty pages share one panel with the gift section, and the window
    // component holds a reference to each of them. These three are left active here; it is the
    // window's root, switched off at the end, that keeps them from showing at the start.
    auto& downloading = makeFill(panel, "Downloading");
    L.label(downloading, "Text", "Downloading", 0);
    w.downloadingObj = downloading;

    auto& error = makeFill(panel, "Error");
    w.errorText = L.label(error, "ErrorText");
    w.errorText->setWrap(true).setRightToLeft(true);
    auto& retry = L.button(error, "Retry");
    (void)retry.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::GiftsWindow>(w), &game::Orvane::GiftsWindow::RetryButton_Click));
    w.errorSection = error;

    auto& none = makeFill(panel, "NoGifts");
    auto& noneText = L.label(none, "Text", "NoGifts", 0);
    noneText.setWrap(true).setRightToLeft(true);
    w.noGiftsObj = none;

    w.giftSection = buildGiftSection(panel, L);

    auto& close = L.button(panel, "Close");
    (void)close.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::GiftsWindow>(w), &game::Orvane::GiftsWindow::CloseButton_Click));
    w.closeButton = close.gameObject();
    focusPage(root, nullptr, &close);
    root.setActive(false);
    return w;
}

void buildPhone(eng::GameObject& coreRoot) {
    const ui::Layout layout = ui::Layout::load(kLayout);
    const ui::LayoutPage L(layout, "phone");
    auto& canvas = makeCanvas(coreRoot, "PhoneCanvas", kPhoneSortingOrder);
    // The fetcher gets its own child of the canvas, beside the phone's host and not under the
    // phone's root, so switching that root off does not reach it.
    auto& fetchHost = canvas.createChild("FetchGifts");
    auto& fetch = fetchHost.addComponent<game::Orvane::FetchGifts>();
    fetch.noInternetErrorMessage = fa("دستگاه به اینترنت وصل نیست");
    fetch.serverNotAvailableErrorMessage = fa("سرور هدیه در دسترس نیست");
    fetch.generalErrorMessage = fa("خطایی پیش آمد، دوباره امتحان کنید");
    // The placeholder is joined on after fa() has run, so it stays the literal text {0} whatever
    // fa() does to the word before it.
    fetch.categories = {game::Orvane::RewardCategory{-1, "economy/coin.png", fa("سکه") + " {0}"},
                        game::Orvane::RewardCategory{-2, "economy/gem.png", fa("الماس") + " {0}"}};

    auto& host = makeFill(canvas, "PhoneHost");
    auto& phone = host.addComponent<game::Orvane::Phone>();
    fetch.phone = phone;
    auto& root = makeFill(host, "Phone");
    phone.Root = root;
    L.cover(root, "Backdrop", "Backdrop");
    auto& body = L.panel(root, "Body");

    auto& screen = L.tile(body, "Screen");
    // The screen listens to press and release separately, where the other buttons use onClick, so
    // the phone learns of both the start and the end of a touch.
    auto& screenButton = screen.addComponent<eng::Button>();
    (void)screenButton.onPress.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::ScreenText_Touched));
    (void)screenButton.onRelease.subscribe(host,
                                           eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::ScreenText_Detouched));
    phone.screenText = L.label(screen, "ScreenText");

    auto& paste = L.button(body, "Paste");
    (void)paste.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::PasteButton_Click));
    phone.pasteButton = paste.gameObject();

    auto& keyClick = host.addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/click.wav", 0.06));
    keyClick.setOutputMixerGroup("Sfx");
    // Without this the key click would sound once when the phone comes up, before a key is
    // touched.
    keyClick.setPlayOnAwake(false);
    phone.dialButtonSoundEffect = keyClick;

    // Listed row by row, three to a row, because the index alone decides where a key lands.
    const char keys[12] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '*', '0', '#'};
    for (int i = 0; i < 12; ++i) {
        // A fresh copy of the template box for each key: the offset below is added to the
        // template's own position, so reusing one box would pile the offsets up. For '0' the index
        // is 10, giving column 10 % 3 = 1 and row 10 / 3 = 3, so it sits one step across and three
        // steps down the grid. The division must stay in integers, or the rows would drift.
        ui::LayoutBox key = L["Key"];
        key.pos = {key.pos.x + key.step.x * static_cast<float>(i % 3), key.pos.y + key.step.y * static_cast<float>(i / 3)};
        key.step = {};
        const char k = keys[i];
        key.text = std::string(1, k);
        key.shaped = false;
        auto& b = ui::makeButton(body, std::string("Key") + k, key);
        (void)b.onClick.subscribe(host, eng::bindFn(host, [p = eng::Ref<game::Orvane::Phone>(phone), k] {
                                      // The key is captured by value, since k belongs to one pass
                                      // of the loop. If the phone no longer exists, the press does
                                      // nothing.
                                      if (p) p->KeypadButton_Click(k);
                                  }));
    }
    auto& back = L.button(body, "BackSpace");
    (void)back.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::BackSpaceButton_Click));
    auto& dial = L.button(body, "Dial");
    (void)dial.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::DialButton_Click));
    auto& reset = L.button(body, "Reset");
    (void)reset.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::ResetButton_Click));
    auto& close = L.button(body, "Close");
    (void)close.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::CloseButton_Click));
    focusPage(root, nullptr, &close);

    // The window is built under the phone's root, after the body, so it belongs to the phone's own
    // object tree.
    phone.giftsWindow = buildGiftsWindow(root, layout);
}

} // namespace

// The time service is added before the session because the session is given a reference to it.
void buildOnline(eng::GameObject& coreRoot) {
    auto& g = coreRoot.createChild("ServerSystem");
    auto& time = g.addComponent<game::ServerTime>();
    auto& session = g.addComponent<game::ServerSystem>();
    session.MyServerTime = time;
    buildPhone(coreRoot);
}

void buildConnectionServerScene(eng::Scene& scene) {
    const ui::Layout layout = ui::Layout::load(kLayout);
    const ui::LayoutPage L(layout, "connection");
    auto& canvas = makeCanvasRoot(scene, "ConnectionCanvas", 10);
    L.cover(canvas, "Background", "Background");
    auto& connecting = makeFill(canvas, "Connecting");
    L.label(connecting, "Text", "Connecting", 0);
    auto& errorPage = makeFill(canvas, "ErrorPage");
    auto& errorText = L.label(errorPage, "ErrorText");
    auto& retry = L.button(errorPage, "Retry");
    focusPage(errorPage, &retry);
    // The page starts with "Connecting" active and the error page off. Both are children of the
    // canvas that carries the component, so either can be switched without touching the component
    // itself.
    errorPage.setActive(false);

    auto& c = canvas.addComponent<game::ConnectionServerScene>();
    c.MyScene = game::SceneEnum::Menu; // the page stands before the menu
    c.ErrorText = errorText;
    c.ConnectingObj = connecting;
    c.ErrorPage = errorPage;
    (void)retry.onClick.subscribe(canvas, eng::bind(eng::Ref<game::ConnectionServerScene>(c), &game::ConnectionServerScene::Connect));
}

void registerOnline(eng::Engine& engine) {
    engine.registerScene("ConnectionServer", buildConnectionServerScene);
    // The lambda captures nothing and reads the last record each time it is called, so the section
    // shows the session as it stands then, not as it was at registration.
    eng::BotRegistry::addReportSection("online", [](const std::string&) -> nlohmann::json {
        const game::ServerSystem::Record& r = game::ServerSystem::LastRecord();
        // With no record present the section is a JSON null, not an object with default values.
        if (!r.present) return nullptr;
        // The discount is widened to double and rounded to three decimals, which removes float
        // noise: 0.15f widens to about 0.150000006, becomes 150 after scaling and rounding, and is
        // written as 0.15.
        return {{"state", game::ServerSystem::StateName(r.state)},
                {"discount", std::round(static_cast<double>(r.discount) * 1000.0) / 1000.0},
                {"player_id", r.playerId},
                {"gifts", r.gifts},
                {"gifts_read", r.giftsRead}};
    });
}

} // namespace content::online
