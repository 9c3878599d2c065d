// The phone and a downloaded gift drawn for real (off-screen SDL).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "backends/sdl/SdlRenderer.h"
#include "scenes/online/OnlinePrefab.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/online/FetchGifts.h"
#include "game/online/GiftSection.h"
#include "game/online/GiftsWindow.h"
#include "game/online/Phone.h"
#include "game/text/PersianLang.h"
#include "tests/game/online/FakeHttp.h"
#include "tests/support/SurfacePixels.h"

using testsupport::countPixels;
using testsupport::Rgb;

namespace {
// Draws one frame and saves it under the test folder. The log is captured before drawing, so an
// error reported while rendering fails the test even if a picture comes out. It returns void
// because ASSERT_TRUE leaves the function with a plain return.
void shoot(eng::testing::HeadlessWorld& world, sdl::SdlRenderer& renderer, const char* name) {
    eng::Log::Capture log;
    world.engine().render(renderer);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
    const auto out = std::filesystem::path(TEST_TMP_DIR) / name;
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(renderer.saveScreenshot(out));
}
} // namespace

TEST(PhoneScreenshot, TypedCodeAndAGift) {
    online_test::FakeHttpScope scope;
    scope.http->handler = [](const eng::HttpRequest&) {
        // Every request gets this same gift, whatever its address: category -1, then 500, then a
        // line of text as UTF-8 bytes and the closing dashes.
        return online_test::okBody("done\n-1\n500\n\xD8\xB9\xDB\x8C\xD8\xAF\xDB\x8C \xD8\xB4\xD9\x85\xD8\xA7\n---\n");
    };
    eng::testing::HeadlessWorld world(1.0f / 60.0f, 7, 1280, 720);
    world.instantiate([](eng::GameObject& root) {
        root.addComponent<PersianLang>();
        content::online::buildOnline(root);
    }, "Core");
    world.step();
    auto& fetch = *game::Orvane::FetchGifts::Instance;
    fetch.Activate();
    auto& phone = *fetch.phone;
    for (char k : std::string("1234*#")) phone.KeypadButton_Click(k);
    world.step();

    // The same 1280 by 720 as the world, so a screenRect can be used directly as a pixel area of
    // the surface.
    auto renderer = sdl::SdlRenderer::createOffscreen(1280, 720, eng::Resources::root() / "fonts/Amiri-Regular.ttf");
    ASSERT_NE(renderer, nullptr);
    shoot(world, *renderer, "phone.png");
    const eng::Rect screen = eng::RectTransform::of(phone.screenText->gameObject()).screenRect();
    // Counts pixels instead of comparing pictures, so small differences in glyph edges do not
    // matter. A pixel of 40, 30, 20 counts as ink, one of 100, 60, 50 does not because its red is
    // not below 90.
    EXPECT_GT(countPixels(renderer->surface(), screen, [](Rgb c) { return c.r < 90 && c.g < 70 && c.b < 60; }), 100)
        << "the typed code in dark ink on the screen";

    phone.DialButton_Click();
    world.step(2);
    // Stops here if the gift is not shown, since the icon's area would then say nothing about the
    // coin.
    ASSERT_TRUE(phone.giftsWindow->giftSection->Root->activeSelf());
    shoot(world, *renderer, "gift.png");
    const eng::Rect icon = eng::RectTransform::of(phone.giftsWindow->giftSection->itemImage->gameObject()).screenRect();
    // Gold is strong red and green with little blue: 230, 180, 50 counts, while white fails on its
    // blue of 255.
    EXPECT_GT(countPixels(renderer->surface(), icon, [](Rgb c) { return c.r > 180 && c.g > 120 && c.b < 100; }), 200)
        << "the golden coin of category -1";
    // Only when the variable is set is a second copy saved. Nothing was drawn since shoot, so it
    // is the same gift picture.
    if (const char* extra = std::getenv("PHONE_SCREENSHOT_DIR")) {
        ASSERT_TRUE(renderer->saveScreenshot(std::filesystem::path(extra) / "gift.png"));
    }
}
