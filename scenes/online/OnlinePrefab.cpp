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

game::Orvane::GiftSection& buildGiftSection(eng::GameObject& window) {
    auto& host = makeFill(window, "GiftSectionHost");
    auto& section = host.addComponent<game::Orvane::GiftSection>();
    auto& root = makeFill(host, "GiftSection");
    section.Root = root;
    auto& icon = makeRect(root, "ItemImage", {0.5f, 0.5f}, {0, 120}, {140, 140});
    section.itemImage = icon.addComponent<eng::Image>();
    section.itemImage->setSprite("economy/coin.png");
    section.itemNameText = makeLabel(root, "ItemName", "", 40, palette::ink, {0.5f, 0.5f}, {0, 20}, {380, 56});
    section.reasonText = makeLabel(root, "Reason", "", 28, palette::ink, {0.5f, 0.5f}, {0, -70}, {380, 110});
    section.reasonText->setWrap(true).setRightToLeft(true);
    auto& collect = makeButton(root, "Collect", fa("دریافت"), {0.5f, 0.0f}, {0, 80}, {220, 70}, palette::saffron, palette::ink);
    (void)collect.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::GiftSection>(section), &game::Orvane::GiftSection::CollectButton_Click));
    root.setActive(false);
    return section;
}

game::Orvane::GiftsWindow& buildGiftsWindow(eng::GameObject& parent) {
    auto& host = makeFill(parent, "GiftsWindowHost");
    auto& w = host.addComponent<game::Orvane::GiftsWindow>();
    auto& root = makeFill(host, "GiftsWindow");
    w.Root = root;
    auto& panel = makeFramedPanel(root, "Panel", {0.5f, 0.5f}, {0, 0}, {440, 600});

    auto& downloading = makeFill(panel, "Downloading");
    makeLabel(downloading, "Text", fa("در حال دریافت هدیه..."), 34, palette::ink, {0.5f, 0.5f}, {0, 0}, {400, 60});
    w.downloadingObj = downloading;

    auto& error = makeFill(panel, "Error");
    w.errorText = makeLabel(error, "ErrorText", "", 30, palette::pomegranate, {0.5f, 0.5f}, {0, 60}, {400, 110});
    w.errorText->setWrap(true).setRightToLeft(true);
    auto& retry = makeButton(error, "Retry", fa("دوباره"), {0.5f, 0.5f}, {0, -60}, {200, 70});
    (void)retry.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::GiftsWindow>(w), &game::Orvane::GiftsWindow::RetryButton_Click));
    w.errorSection = error;

    auto& none = makeFill(panel, "NoGifts");
    auto& noneText = makeLabel(none, "Text", fa("برای این کد هدیه‌ای نیست"), 32, palette::ink, {0.5f, 0.5f}, {0, 0}, {400, 110});
    noneText.setWrap(true).setRightToLeft(true);
    w.noGiftsObj = none;

    w.giftSection = buildGiftSection(panel);

    auto& close = makeButton(panel, "Close", fa("بستن"), {0.5f, 1.0f}, {0, -50}, {160, 60}, palette::pomegranate);
    (void)close.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::GiftsWindow>(w), &game::Orvane::GiftsWindow::CloseButton_Click));
    w.closeButton = close.gameObject();
    focusPage(root, nullptr, &close);
    root.setActive(false);
    return w;
}

void buildPhone(eng::GameObject& coreRoot) {
    auto& canvas = makeCanvas(coreRoot, "PhoneCanvas", kPhoneSortingOrder);
    auto& fetchHost = canvas.createChild("FetchGifts");
    auto& fetch = fetchHost.addComponent<game::Orvane::FetchGifts>();
    fetch.noInternetErrorMessage = fa("دستگاه به اینترنت وصل نیست");
    fetch.serverNotAvailableErrorMessage = fa("سرور هدیه در دسترس نیست");
    fetch.generalErrorMessage = fa("خطایی پیش آمد، دوباره امتحان کنید");
    fetch.categories = {game::Orvane::RewardCategory{-1, "economy/coin.png", fa("سکه") + " {0}"},
                        game::Orvane::RewardCategory{-2, "economy/gem.png", fa("الماس") + " {0}"}};

    auto& host = makeFill(canvas, "PhoneHost");
    auto& phone = host.addComponent<game::Orvane::Phone>();
    fetch.phone = phone;
    auto& root = makeFill(host, "Phone");
    phone.Root = root;
    auto& dim = makeFill(root, "Backdrop");
    addPanel(dim, eng::Color(0.04f, 0.03f, 0.06f, 0.55f), 0);
    auto& body = makeFramedPanel(root, "Body", {0.5f, 0.5f}, {0, 0}, {420, 640}, palette::night, palette::frame, 8);

    auto& screen = makeRect(body, "Screen", {0.5f, 1.0f}, {0, -80}, {360, 80});
    addPanel(screen, palette::paper, 10);
    auto& screenButton = screen.addComponent<eng::Button>();
    (void)screenButton.onPress.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::ScreenText_Touched));
    (void)screenButton.onRelease.subscribe(host,
                                           eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::ScreenText_Detouched));
    phone.screenText = makeLabel(screen, "ScreenText", "", 40, palette::ink, {0.5f, 0.5f}, {0, 0}, {340, 70});

    auto& paste = makeButton(body, "Paste", fa("چسباندن"), {0.5f, 1.0f}, {0, -150}, {180, 50}, palette::saffron, palette::ink);
    (void)paste.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::PasteButton_Click));
    phone.pasteButton = paste.gameObject();

    auto& keyClick = host.addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/click.wav", 0.06));
    keyClick.setOutputMixerGroup("Sfx");
    keyClick.setPlayOnAwake(false);
    phone.dialButtonSoundEffect = keyClick;

    const char keys[12] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '*', '0', '#'};
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * 110.0f;
        const float y = 95.0f - static_cast<float>(i / 3) * 78.0f;
        const char k = keys[i];
        auto& b = makeButton(body, std::string("Key") + k, std::string(1, k), {0.5f, 0.5f}, {x, y}, {96, 66});
        (void)b.onClick.subscribe(host, eng::bindFn(host, [p = eng::Ref<game::Orvane::Phone>(phone), k] {
                                      if (p) p->KeypadButton_Click(k);
                                  }));
    }
    auto& back = makeButton(body, "BackSpace", "<", {0.5f, 0.0f}, {-110, 24}, {96, 66}, palette::saffron, palette::ink);
    (void)back.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::BackSpaceButton_Click));
    auto& dial = makeButton(body, "Dial", fa("تماس"), {0.5f, 0.0f}, {0, 24}, {96, 66}, eng::Color::hex(0x3E9B4F));
    (void)dial.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::DialButton_Click));
    auto& reset = makeButton(body, "Reset", "C", {0.5f, 0.0f}, {110, 24}, {96, 66}, palette::pomegranate);
    (void)reset.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::ResetButton_Click));
    auto& close = makeButton(body, "Close", "X", {1.0f, 1.0f}, {-10, 10}, {56, 56}, palette::pomegranate);
    (void)close.onClick.subscribe(host, eng::bind(eng::Ref<game::Orvane::Phone>(phone), &game::Orvane::Phone::CloseButton_Click));
    focusPage(root, nullptr, &close);

    phone.giftsWindow = buildGiftsWindow(root);
}

} // namespace

void buildOnline(eng::GameObject& coreRoot) {
    auto& g = coreRoot.createChild("ServerSystem");
    auto& time = g.addComponent<game::ServerTime>();
    auto& session = g.addComponent<game::ServerSystem>();
    session.MyServerTime = time;
    buildPhone(coreRoot);
}

void buildConnectionServerScene(eng::Scene& scene) {
    const ui::Layout layout = ui::Layout::load("online/Layout");
    const ui::LayoutPage L(layout, "connection");
    auto& canvas = makeCanvasRoot(scene, "ConnectionCanvas", 10);
    L.cover(canvas, "Background", "Background");
    auto& connecting = makeFill(canvas, "Connecting");
    L.label(connecting, "Text", "Connecting", 0);
    auto& errorPage = makeFill(canvas, "ErrorPage");
    auto& errorText = L.label(errorPage, "ErrorText");
    auto& retry = L.button(errorPage, "Retry");
    focusPage(errorPage, &retry);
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
    eng::BotRegistry::addReportSection("online", [](const std::string&) -> nlohmann::json {
        const game::ServerSystem::Record& r = game::ServerSystem::LastRecord();
        if (!r.present) return nullptr;
        return {{"state", game::ServerSystem::StateName(r.state)},
                {"discount", std::round(static_cast<double>(r.discount) * 1000.0) / 1000.0},
                {"player_id", r.playerId},
                {"gifts", r.gifts},
                {"gifts_read", r.giftsRead}};
    });
}

} // namespace content::online
