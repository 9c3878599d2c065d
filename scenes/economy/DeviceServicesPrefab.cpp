/*
 * Creates the objects behind ads, sharing, notifications and the Android bridge, plus a
 * full-screen house ad page on its own canvas. buildDeviceServices puts the service components on
 * children of one "DeviceServices" object and fills in their settings; both ad helpers get the
 * same ids and are listed in one manager. The house ad hangs directly under the parent instead,
 * with its page hidden until its component shows it.
 */
#include "scenes/economy/DeviceServicesPrefab.h"

#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AdNetworkHelper.h"
#include "game/services/AndroidBridge.h"
#include "game/services/HouseAdPage.h"
#include "game/services/InterestialAdManager.h"
#include "game/services/MobileNotificationLocal.h"
#include "game/services/MobileShare.h"
#include "game/services/NewAdNetworkHelper.h"

namespace economy {

using eng::Vec2;
using namespace content::ui;

namespace {

// Above the message box (1000), below the scene fade (2000): an ad covers everything.
constexpr int kAdSortingOrder = 1500;

void buildHouseAd(eng::GameObject& parent) {
    auto& canvas = makeCanvas(parent, "HouseAdCanvas", kAdSortingOrder);
    // The component sits on the host and switches the child page, so its own object stays active
    // while the ad is hidden.
    auto& host = makeFill(canvas, "HouseAd");
    auto& ad = host.addComponent<game::HouseAdPage>();
    ad.CloseAfter = 3.0f;
    ad.RewardAfter = 5.0f;
    auto& page = makeFill(host, "Page");
    addPanel(page, palette::night, 0); // full screen; catches every touch
    auto& sky = makeRect(page, "Skyline", {0.5f, 0.0f}, {0, 150}, {1024, 300});
    auto& skyImg = sky.addComponent<eng::Image>();
    skyImg.setSprite("story/art/skyline_mid.png");
    skyImg.setRaycastTarget(false);
    // Replaces the placing given above: the anchors now span the full width, and a width delta of
    // 0 adds nothing to it, so the 1024 no longer counts. The ground strip below is widened the
    // same way.
    eng::RectTransform::of(sky).setAnchors({0.0f, 0.0f}, {1.0f, 0.0f}).setSizeDelta({0, 300});
    // The shop's offset of 90 matches the ground's height of 90; change the two together.
    auto& shop = makeRect(page, "Shop", {0.5f, 0.0f}, {0, 90}, {320, 360});
    auto& shopImg = shop.addComponent<eng::Image>();
    shopImg.setSprite("story/art/front_ourshop.png");
    shopImg.setRaycastTarget(false);
    auto& ground = makeRect(page, "Ground", {0.5f, 0.0f}, {0, 0}, {100, 90});
    eng::RectTransform::of(ground).setAnchors({0.0f, 0.0f}, {1.0f, 0.0f}).setSizeDelta({0, 90});
    addPanel(ground, eng::Color::hex(0xB98A5E), 0).setRaycastTarget(false);

    makeLabel(page, "Title", fa("بازارچه: مغازه‌ات منتظر توست!"), 48, palette::saffron, {0.5f, 1.0f}, {0, -70}, {900, 70})
        .setBold(true)
        .setRaycastTarget(false);
    makeLabel(page, "StandIn", fa("تبلیغ آزمایشی: نسخه رایانه‌ای شبکه تبلیغاتی ندارد و این صفحه جای ویدیو را می‌گیرد"), 24,
              eng::Color::white(), {0.5f, 1.0f}, {0, -130}, {900, 40})
        .setRaycastTarget(false);
    auto& countdownBack = makeRect(page, "Countdown", {0.5f, 1.0f}, {0, -186}, {420, 50});
    addPanel(countdownBack, eng::Color(0, 0, 0, 0.55f), 25).setRaycastTarget(false);
    // Starts empty and is handed to the ad component, which has the text to fill in as the ad
    // runs.
    ad.CountdownText = &makeLabel(countdownBack, "Text", "", 28, eng::Color::white(), {0.5f, 0.5f}, {0, 1}, {420, 50});
    ad.CountdownText->setRaycastTarget(false);

    auto& close = makeButton(page, "Close", "X", {0.0f, 1.0f}, {24, -24}, {72, 64}, palette::pomegranate);
    (void)close.onClick.subscribe(host, eng::bind(eng::Ref<game::HouseAdPage>(ad), &game::HouseAdPage::OnCloseClick));
    ad.CloseButtonObj = close.gameObject();
    ad.Page = &page;
    // Hidden last, once the component holds the page, the countdown and the close button. Left on,
    // it would cover the game and take its touches.
    page.setActive(false);
}

} // namespace

void buildDeviceServices(eng::GameObject& parent) {
    auto& services = parent.createChild("DeviceServices");
    buildHouseAd(parent);

    auto& adsObj = services.createChild("Ads");
    auto& helper = adsObj.addComponent<game::AdNetworkHelper>();
    helper.systemName = "";
    helper.AppId = "bazarcheh-desktop";
    helper.RewardAd_ID = "free_coin_reward";
    helper.Force_ID = "interstitial";
    // Takes its ids from the first helper, so this must stay below the lines that set them; the
    // values are copied once, and a later change to one helper doesn't reach the other.
    auto& listening = adsObj.addComponent<game::NewAdNetworkHelper>();
    listening.AppId = helper.AppId;
    listening.RewardAd_ID = helper.RewardAd_ID;
    listening.Force_ID = helper.Force_ID;
    auto& manager = adsObj.addComponent<game::InterestialAdManager>();
    // Both helpers are passed as their common base, so the manager can treat them alike. The list
    // keeps this order.
    manager.adSystems = {eng::Ref<game::InterestialAdSystemBase>(helper), eng::Ref<game::InterestialAdSystemBase>(listening)};
    manager.TimingAd = false;
    manager.TimeToShow = 300;

    // Sharing takes no settings here, and neither does the Android bridge below; each just needs
    // its component on an object.
    services.createChild("Share").addComponent<game::MobileShare>();

    // The last number of each entry is a delay in minutes, as the texts bear out: 1440 is one day,
    // 4320 the three days the second text speaks of, and 10080 the week in the third. Change a
    // text and its delay together.
    auto& notes = services.createChild("Notifications").addComponent<game::MobileNotificationLocal>();
    // Texts for the desktop's notification server, which shapes them itself: logical order.
    notes.DailyNotifications = {
        {"بازارچه", false, "مشتری‌ها پشت در مغازه‌ات صف کشیده‌اند!", false, 24 * 60},
        {"بازارچه", false, "سه روز است سری به محله نزده‌ای؛ همه سراغت را می‌گیرند.", false, 3 * 24 * 60},
        {"بازارچه", false, "یک هفته گذشت! سکه‌های امروز منتظر توست.", false, 7 * 24 * 60},
    };

    services.createChild("AndroidBridge").addComponent<game::AndroidBridge>();
}

} // namespace economy
