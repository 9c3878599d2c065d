// Draws every tab of the currency shop at the three screen shapes the game
// meets (4:3, 16:9, 19.5:9) and checks what the eye would check: every pack
// card and tab button lies on the screen and inside the window, and no two
// cards overlap. The pictures go to the build folder, and to
// $SHOP_SCREENSHOT_DIR when set (docs/shop-*.png are made that way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "backends/sdl/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "game/economy/CurrencyShop_FreeTab.h"
#include "game/economy/CurrencyShop_TabButton.h"
#include "game/services/HouseAdPage.h"
#include "game/economy/UI_CurrencyShop_Item.h"
#include "tests/game/economy/ShopFixture.h"

using game::CurrencyShop;
using Tab = game::CurrencyShop::Tab;

namespace {

// Allows half a pixel on each edge, so rounding in the layout does not fail a card that sits
// flush: against a left edge at 0, an x of -0.4 passes and -0.6 fails.
bool inside(const eng::Rect& in, const eng::Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f && in.y + in.h <= out.y + out.h + 0.5f;
}
// The comparisons are strict, so cards that merely touch do not overlap: with one spanning 0 to
// 100 and the next starting at 100, the test 100 < 100 fails.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The cards of the shown page: pack buttons, the special packs, the welcome offer.
std::vector<eng::GameObject*> cardsOf(eng::GameObject& page) {
    // Takes direct children only, and skips inactive ones, which the player does not see though
    // they still have a rectangle. The pointers are borrowed from the page and last no longer than
    // its world.
    std::vector<eng::GameObject*> out;
    for (std::size_t i = 0; i < page.childCount(); ++i)
        if (page.child(i).activeSelf()) out.push_back(&page.child(i));
    return out;
}

} // namespace

TEST(ShopScreenshot, EveryTabFitsTheScreenAtThreeWidths) {
    const char* dir = std::getenv("SHOP_SCREENSHOT_DIR");
    const std::pair<Tab, const char*> tabs[] = {{Tab::Coin, "coin"}, {Tab::Gem, "gem"}, {Tab::SpecialOffer, "offers"},
                                                {Tab::Chest, "chest"}, {Tab::Free, "free"}};
    // At a height of 720 these widths give 4:3, 16:9 and 19.5:9. Each gets its own world and
    // store, so nothing saved at one width changes the pages of the next.
    for (const int width : {960, 1280, 1560}) {
        SCOPED_TRACE(width);
        auto store = std::make_shared<eng::MemoryPrefsStore>();
        // Must stand before the world, which keeps reading the clock through its address until its
        // destructor drops the hook.
        std::int64_t clock = economy_test::kNewYear2026;
        economy_test::ShopWorld w(store, width, &clock);
        // Puts up the wallet's boards and discount badge too, so the pictures show the shop
        // together with them.
        w.wallet().OnDiscountPrice(0.8f);
        w.wallet().SetState(game::CoinSystem::VisibilityState::IsShowen);
        auto renderer = sdl::SdlRenderer::createOffscreen(width, 720, eng::Resources::root() / "fonts/Amiri-Regular.ttf");
        ASSERT_NE(renderer, nullptr);
        for (const auto& [tab, name] : tabs) {
            SCOPED_TRACE(name);
            w.shop().ShowTab(tab);
            w.world.stepSeconds(1.5f); // the tab buttons settle
            const eng::Rect screen{0, 0, static_cast<float>(width), 720};
            const eng::Rect panel = eng::RectTransform::of(*w.shop().Window->findChild("Panel")).screenRect();
            EXPECT_TRUE(inside(panel, screen));
            for (const auto& b : w.shop().TabButtons) EXPECT_TRUE(inside(b->MyRect->screenRect(), panel)) << b->gameObject().name();
            // The special offers are the fallback of this chain: a tab added to the list above
            // without its own branch here would have the wrong page checked.
            eng::GameObject* page = tab == Tab::Coin ? w.shop().CoinTab.get()
                                  : tab == Tab::Gem  ? w.shop().GemTab.get()
                                  : tab == Tab::Chest ? w.shop().ChestTab.get()
                                  : tab == Tab::Free  ? w.shop().FreeTab.get()
                                                      : w.shop().SpecialOfferTab.get();
            const auto cards = cardsOf(*page);
            for (std::size_t i = 0; i < cards.size(); ++i) {
                const eng::Rect a = eng::RectTransform::of(*cards[i]).screenRect();
                EXPECT_TRUE(inside(a, panel)) << cards[i]->name();
                // Starting at i + 1 compares each pair once and no card with itself; three cards
                // give 0-1, 0-2 and 1-2.
                for (std::size_t j = i + 1; j < cards.size(); ++j)
                    EXPECT_FALSE(overlap(a, eng::RectTransform::of(*cards[j]).screenRect())) << cards[i]->name() << " / " << cards[j]->name();
            }
            w.world.engine().render(*renderer);
            // The name carries both tab and width, as in shop-coin-960.png, so no picture of the
            // run overwrites another.
            const std::string file = "shop-" + std::string(name) + "-" + std::to_string(width) + ".png";
            const auto out = std::filesystem::path(TEST_TMP_DIR) / file;
            std::filesystem::create_directories(out.parent_path());
            ASSERT_TRUE(renderer->saveScreenshot(out));
            if (dir != nullptr) {
                ASSERT_TRUE(renderer->saveScreenshot(std::filesystem::path(dir) / file));
            }
        }
    }
}

// The desktop's house ad once its close button is up, and the message of the
// share stand-in: both must cover the screen shape they are drawn on.
TEST(ShopScreenshot, TheHouseAdAndTheShareMessage) {
    const char* dir = std::getenv("SHOP_SCREENSHOT_DIR");
    // The narrowest and the widest shape bound the ones between, so 1280 is left out.
    for (const int width : {960, 1560}) {
        SCOPED_TRACE(width);
        economy_test::ShopWorld w(std::make_shared<eng::MemoryPrefsStore>(), width);
        auto renderer = sdl::SdlRenderer::createOffscreen(width, 720, eng::Resources::root() / "fonts/Amiri-Regular.ttf");
        ASSERT_NE(renderer, nullptr);
        // An ASSERT inside the lambda leaves only the lambda: a failed save is recorded, but the
        // test goes on with the next picture.
        auto save = [&](const std::string& name) {
            w.world.engine().render(*renderer);
            const std::string file = name + "-" + std::to_string(width) + ".png";
            std::filesystem::create_directories(TEST_TMP_DIR);
            ASSERT_TRUE(renderer->saveScreenshot(std::filesystem::path(TEST_TMP_DIR) / file));
            if (dir != nullptr) {
                ASSERT_TRUE(renderer->saveScreenshot(std::filesystem::path(dir) / file));
            }
        };
        auto& ad = *game::HouseAdPage::Instance;
        ad.Show("free_coin_reward", {});
        // Long enough for the close button to come up, which the next line makes sure of before
        // anything is measured.
        w.world.stepSeconds(3.5f);
        ASSERT_TRUE(ad.CloseButtonObj->activeInHierarchy());
        const eng::Rect page = eng::RectTransform::of(*ad.Page).screenRect();
        // The page may reach past the screen but not fall short of it: at 1560, one from -20 to
        // 1580 passes, while one 1280 wide fails on one side at least.
        EXPECT_LE(page.x, 0.0f);
        EXPECT_GE(page.x + page.w, static_cast<float>(width)) << "full screen";
        const eng::Rect close = eng::RectTransform::of(*ad.CloseButtonObj).screenRect();
        EXPECT_GE(close.x, 0.0f);
        EXPECT_GE(close.y, 0.0f);
        save("house-ad");
        ad.OnCloseClick();

        // Set before the share, which saves its picture there. The temporary path lives to the end
        // of this statement, and setenv keeps its own copy.
        setenv("XDG_PICTURES_DIR", (std::filesystem::path(TEST_TMP_DIR) / "pictures").c_str(), 1);
        w.shop().ShowTab(Tab::Free);
        w.world.step(2);
        w.shop().FreeTab->getComponent<game::CurrencyShop_FreeTab>()->OnShareClick();
        // Gives the message box half a second to settle before it is drawn.
        w.world.stepSeconds(0.5f);
        ASSERT_TRUE(w.box().IsShowing());
        save("share-message");
        unsetenv("XDG_PICTURES_DIR");
    }
}
