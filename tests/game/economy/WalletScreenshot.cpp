// Draws the wallet as a player sees it just after a gain, with the popup up,
// through the SDL off-screen renderer, and checks what the eye would check:
// the boards are on screen, the popup is green and the badge is red. The
// picture goes to the build folder, and also to $WALLET_SCREENSHOT when set
// (docs/wallet.png is made that way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL.h>

#include "backends/sdl/SdlRenderer.h"
#include "tests/support/SurfacePixels.h"
#include "scenes/economy/Wallet.h"
#include "scenes/frame/CoreScene.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CoinSystem_AddNumber.h"
#include "game/economy/CoinVisualizer.h"
#include "game/economy/CoinVisualizer_Coin.h"

using game::CoinSystem;

namespace {

using testsupport::countPixels;
using testsupport::pixel;
using testsupport::Rgb;

} // namespace

TEST(WalletScreenshot, BoardsAfterAGainWithThePopupUp) {
    eng::testing::HeadlessWorld world(1.0f / 60.0f, 7, 1280, 720);
    // A street-coloured backdrop so the boards are seen over a scene.
    world.instantiate(
        [](eng::GameObject& g) {
            auto& canvas = g.addComponent<eng::Canvas>();
            canvas.setReferenceResolution({1280, 720}).setMatchWidthOrHeight(1.0f);
            auto& sky = content::ui::makeFill(g, "Sky");
            content::ui::addPanel(sky, eng::Color::hex(0x6FA8C8), 0);
            auto& street = content::ui::makeRect(g, "Street", {0.5f, 0.0f}, {0, 0}, {1280, 260});
            content::ui::addPanel(street, eng::Color::hex(0xB98A5E), 0);
        },
        "Backdrop");
    (void)content::makeBaseMixer();
    world.instantiate([](eng::GameObject& g) { economy::buildWallet(g); }, "Core");
    world.step();
    CoinSystem& wallet = *CoinSystem::Instance;
    CoinSystem::SetGem(35);
    wallet.RefreshSizes();
    wallet.SetState(CoinSystem::VisibilityState::IsShowen);
    wallet.OnDiscountPrice(0.8f);
    world.stepSeconds(1.0f);
    // A day's pay-out: coins fly from the middle of the screen and the wallet
    // is paid when the first one lands, as the game-over page does it.
    auto& fly = *game::CoinVisualizer::Instance;
    bool paid = false;
    fly.ShowCoinFromUI("GameOverCoin", {640, 330}, wallet.CoinPos.get(), 15, [&] {
        paid = true;
        wallet.AddCoin(1250, false);
    });
    ASSERT_TRUE(world.stepUntil([&] { return paid; }, 600));
    world.stepSeconds(0.5f);
    int flying = 0;
    for (const auto& c : fly.Coins) flying += c->IsFree() ? 0 : 1;
    EXPECT_GE(flying, 3) << "the last coins are still on their way";

    auto renderer = sdl::SdlRenderer::createOffscreen(1280, 720, eng::Resources::root() / "fonts/Amiri-Regular.ttf");
    ASSERT_NE(renderer, nullptr);
    eng::Log::Capture log;
    world.engine().render(*renderer);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;

    const auto out = std::filesystem::path(TEST_TMP_DIR) / "wallet.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(renderer->saveScreenshot(out));
    if (const char* extra = std::getenv("WALLET_SCREENSHOT")) {
        ASSERT_TRUE(renderer->saveScreenshot(extra));
    }

    SDL_Surface* s = renderer->surface();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(wallet.AN_AC);
    const eng::Rect popup = eng::RectTransform::of(wallet.AN_AC->gameObject()).screenRect();
    EXPECT_GT(countPixels(s, popup, [](Rgb c) { return c.g > 200 && c.r < 80 && c.b < 80; }), 30)
        << "the popup's green number";
    const eng::Rect board = wallet.CoinBoardTransform->screenRect();
    EXPECT_GT(board.y, 0.0f) << "the board has slid into view";
    EXPECT_GT(countPixels(s, board, [](Rgb c) { return c.r < 60 && c.g < 60 && c.b < 80; }), 500) << "the dark face";
    const eng::Rect badge = eng::RectTransform::of(*wallet.DiscountBoard).screenRect();
    EXPECT_GT(countPixels(s, badge, [](Rgb c) { return c.r > 170 && c.g < 90 && c.b < 90; }), 300) << "the red badge";
}
