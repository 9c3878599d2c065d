// The game's own screens drawn for real, off-screen: the demo scene of the
// engine layer, the message box over the menu, the chapter page and a companion's
// tag in the street. SCREENSHOT_DIR, when set, receives the PNGs (docs/ holds
// the ones the README shows).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <cstring>
#include <filesystem>
#include <set>

#include <SDL.h>

#include "backends/sdl/SdlRenderer.h"
#include "tests/support/SurfacePixels.h"
#include "scenes/Content.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/frame/UserData.h"
#include "game/menu/Menu.h"
#include "game/menu/Menu_Chapters.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/companions/Story_Companion.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/ui/BlackPage.h"
#include "game/text/GameFont.h"
#include "game/ui/MessageBox.h"

namespace {

using testsupport::countPixels;
using testsupport::pixel;
using testsupport::Rgb;

// Draws the world's current frame and returns the renderer, because the caller reads the pixels
// from its surface. The result is null when no off-screen renderer could be made, so callers
// assert it before use.
std::unique_ptr<sdl::SdlRenderer> render(eng::testing::HeadlessWorld& w, const char* name) {
    auto renderer = sdl::SdlRenderer::createOffscreen(1280, 720, eng::Resources::root() / GameFont::kPath);
    EXPECT_NE(renderer, nullptr);
    if (!renderer) return renderer;
    w.engine().render(*renderer);
    const auto out = std::filesystem::path(TEST_TMP_DIR) / name;
    std::filesystem::create_directories(out.parent_path());
    EXPECT_TRUE(renderer->saveScreenshot(out));
    // A second copy for the reader. The one in TEST_TMP_DIR is written in any case, so the test
    // does not depend on the variable.
    if (const char* dir = std::getenv("SCREENSHOT_DIR")) {
        EXPECT_TRUE(renderer->saveScreenshot(std::filesystem::path(dir) / name));
    }
    // A nearly empty PNG would be smaller than 1000 bytes.
    EXPECT_TRUE(std::filesystem::file_size(out) > 1000);
    return renderer;
}

// A name that is not found is reported here and gives an empty rectangle, so the pixel count that
// follows fails too instead of crashing. The object must exist in the world at the time of the
// call.
eng::Rect rectOf(const std::string& name) {
    eng::GameObject* g = eng::GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    return g != nullptr ? eng::RectTransform::of(*g).screenRect() : eng::Rect{};
}

} // namespace

TEST(Screenshots, DemoSceneIsDrawnWithItsTexts) {
    game::Scenes::Reset();
    eng::testing::HeadlessWorld w(1.0f / 60.0f, 3, 1280, 720);
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Demo");
    w.stepSeconds(2.5f);
    auto r = render(w, "demo.png");
    ASSERT_TRUE(r);
    SDL_Surface* s = r->surface();
    // The rectangles of the world's screen are used as pixel coordinates, which holds only while
    // the surface has the world's size.
    ASSERT_EQ(s->w, 1280);
    ASSERT_EQ(s->h, 720);

    std::set<Rgb> colours;
    // Every seventh pixel both ways, 183 by 103 samples, is enough to tell a drawn scene from a
    // blank frame, which would have a single colour.
    for (int y = 0; y < s->h; y += 7) {
        for (int x = 0; x < s->w; x += 7) colours.insert(pixel(s, x, y));
    }
    EXPECT_GT(colours.size(), 20u) << "not a blank frame";

    // The two ranges lie far apart, so the blended pixels at a letter's edge count for neither and
    // the totals stay on the careful side.
    auto dark = [](Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; };
    auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 180; };
    EXPECT_GT(countPixels(s, rectOf("Persian"), dark), 400) << "the Persian title is drawn in dark ink on the panel";
    EXPECT_GT(countPixels(s, rectOf("MultiLine"), light), 400) << "the multi-line text is drawn";
    EXPECT_GT(countPixels(s, rectOf("Percent"), light), 50) << "the ring's percentage";
    game::Scenes::Reset();
}

TEST(Screenshots, MessageBoxOverTheMenu) {
    game::Scenes::Reset();
    eng::testing::HeadlessWorld w(1.0f / 60.0f, 3, 1280, 720);
    content::registerAllScenes(w.engine());
    bool revealed = false;
    // Subscribed before the load, or the event could pass unheard and the wait below would run
    // out. The handle is kept in a variable so that it lives through the wait.
    auto sub = game::Scenes::OnLoadSceneEvent.subscribe([&](game::SceneEnum) { revealed = true; });
    w.engine().loadScene("Menu");
    // At 1/60 s a step, 600 steps are 10 seconds.
    ASSERT_TRUE(w.stepUntil([&] { return revealed; }, 600));
    ASSERT_TRUE(game::MessageBox::Instance);
    game::MessageBox::Instance->AskMeessage(content::ui::fa("به مغازه برویم؟"), content::ui::fa("روز تازه‌ای شروع می‌شود"),
                                            nullptr);
    w.step(5);
    ASSERT_TRUE(game::MessageBox::Instance->IsShowing());
    auto r = render(w, "messagebox.png");
    ASSERT_TRUE(r);
    SDL_Surface* s = r->surface();
    // Bright in all three channels, with less blue: it fits the box's paper but not the menu once
    // that is dimmed.
    auto cream = [](Rgb c) { return c.r > 235 && c.g > 225 && c.b > 195; };
    auto ink = [](Rgb c) { return c.r < 90 && c.g < 70 && c.b < 60; };
    const eng::Rect panel = rectOf("Panel");
    EXPECT_GT(countPixels(s, panel, cream), 20000) << "the framed cream box";
    EXPECT_GT(countPixels(s, rectOf("UpLine"), ink), 300) << "its first line of Persian text";
    EXPECT_GT(countPixels(s, rectOf("DownLine"), ink), 300) << "and its second";
    // A patch 80 by 40 at the bottom edge, clear of the box. One cream pixel there would mean that
    // the menu is not dimmed.
    EXPECT_EQ(countPixels(s, {600, 680, 80, 40}, cream), 0) << "outside the box the menu is dimmed";
    game::Scenes::Reset();
}

// Every episode's title, as the data gives it, fits its row on the chapter page.
TEST(Screenshots, TheChapterPageShowsEveryEpisodeTitleWithinItsRow) {
    game::Scenes::Reset();
    eng::testing::HeadlessWorld w(1.0f / 60.0f, 3, 1280, 720);
    content::registerAllScenes(w.engine());
    // Handed over by pointer, so ReadTables can replace the default name. The keys below are built
    // after that call for this reason.
    std::string save = game::StoryData::kSaveName;
    const std::vector<game::StoryData::Episode> episodes = game::StoryData::ReadTables(game::StoryData::kTables, &save, nullptr);
    ASSERT_GE(episodes.size(), 2u);
    // Marks each episode as done before the menu is loaded, so the chapter page finds them
    // finished. An episode X gets the key made of the save name, "_Story_Done_" and X.
    for (const auto& e : episodes) game::UserData::SetInt(save + "_Story_Done_" + e.Name, 1);
    bool revealed = false;
    auto sub = game::Scenes::OnLoadSceneEvent.subscribe([&](game::SceneEnum) { revealed = true; });
    w.engine().loadScene("Menu");
    // Both are needed: the reveal event, and a menu instance to click on.
    ASSERT_TRUE(w.stepUntil([&] { return revealed && game::Menu::Instance; }, 600));
    game::Menu::Instance->OnChaptersClick();
    w.step(5);
    auto r = render(w, "chapters.png");
    ASSERT_TRUE(r);
    const game::Menu_Chapters& page = *game::Menu::Instance->_chapters;
    // Rows and episodes are paired by index below, so a different count has to stop the test
    // before the loop.
    ASSERT_EQ(page.Rows.size(), episodes.size());
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        SCOPED_TRACE(episodes[i].Name);
        EXPECT_FALSE(episodes[i].Title.empty());
        eng::Transform* title = page.Rows[i].Obj->transform().find("Title");
        ASSERT_NE(title, nullptr);
        const eng::Text* text = title->gameObject().getComponent<eng::Text>();
        ASSERT_NE(text, nullptr);
        // A text that measures nothing would pass the width check that follows.
        EXPECT_GT(text->preferredWidth(), 0.0f);
        // Compares the width the text wants with the width of its own rectangle; it may fill it
        // exactly.
        EXPECT_LE(text->preferredWidth(), eng::RectTransform::of(title->gameObject()).size().x) << "the title runs out of its row";
    }
    game::Scenes::Reset();
}

namespace {

// True once the street has started and the black page is off; a picture taken earlier would show
// the cover. The instances are tested first because this is polled while the scene is still
// loading.
bool streetReady() {
    return game::Story_GamePlay::Instance && game::Story_GamePlay::Instance->hasStarted() && game::Core::Instance &&
           !game::Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
}

} // namespace

// Javad's price tag in the street, drawn at each aspect: greyed while the
// wallet is short of its price, turquoise again once it is not.
TEST(Screenshots, ACompanionsTagIsGreyWhileTheWalletIsShort) {
    // Each width gets its own world and its own resets, since the wallet and the events are
    // changed on the way.
    for (const int width : {960, 1280, 1560}) {
        SCOPED_TRACE(width);
        game::Scenes::Reset();
        eng::testing::HeadlessWorld w(1.0f / 60.0f, 3, width, 720);
        content::registerAllScenes(w.engine());
        w.engine().loadScene("Story_City");
        ASSERT_TRUE(w.stepUntil(streetReady, 60 * 20));
        game::GameEvents::EventManager::Instance->AddEvent("E01_FirstDay_Done", false);
        w.step(2);
        // Looked up by its path before it is in view; the walk below waits until it is active.
        eng::GameObject* tag = game::Story_GamePlay::Instance->gameObject().findChild("CompanionTags/Javad_Buy2");
        ASSERT_NE(tag, nullptr);
        w.keyDown("Left");
        // The key is held from outside the wait, so the walk goes on for as many steps as it
        // takes, at most 600, or 10 seconds.
        ASSERT_TRUE(w.stepUntil([&] { return tag->activeInHierarchy(); }, 60 * 10)) << "his tag never came into view";
        w.keyUp("Left");
        // One more second without the key, so the tag's rectangle is measured at rest.
        w.step(60);
        // Stays 0 if no companion has that name, and the check after the loop catches it.
        int price = 0;
        for (game::Story_Companion* c : eng::Engine::current().findObjectsOfType<game::Story_Companion>(true))
            if (c->Name == "Javad") price = c->StagePrice(1);
        ASSERT_GT(price, 0);

        // No pixel can count as both: this one needs red below 80, the grey one red above 110. For
        // example (60, 150, 140) is turquoise and (140, 140, 145) is grey.
        auto turquoise = [](Rgb c) { return c.g > 130 && c.b > 120 && c.r < 80; };
        auto grey = [](Rgb c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 110 && c.r < 170; };
        // Measured once and used for both pictures, so the tag must not move between them. Nothing
        // in between moves the player.
        const eng::Rect face = eng::RectTransform::of(*tag->findChild("Face")).screenRect();
        // The limits are shares of the face, so they hold at every width: a face of 90 by 40 has
        // 3600 pixels, of which more than 1200 must be grey and fewer than 180 turquoise.
        const int area = static_cast<int>(face.w * face.h);

        // One coin short, and further down exactly the price: the two sides of the limit, so a
        // comparison that is off by one fails in one of the pictures.
        game::CoinSystem::SetCoin(price - 1);
        if (game::CoinSystem::Instance) game::CoinSystem::Instance->RefreshCoinText(-1); // the board shows it too
        // The tag takes its new look while the game runs, so the frames must pass before the
        // picture is taken.
        w.step(2);
        auto shortOf = render(w, ("street-companion-tag-short-of-coins-" + std::to_string(width) + ".png").c_str());
        ASSERT_TRUE(shortOf);
        EXPECT_GT(countPixels(shortOf->surface(), face, grey), area / 3) << "greyed";
        EXPECT_LT(countPixels(shortOf->surface(), face, turquoise), area / 20);

        // Having exactly the price is enough: the tag must light up without a coin to spare.
        game::CoinSystem::SetCoin(price);
        if (game::CoinSystem::Instance) game::CoinSystem::Instance->RefreshCoinText(-1);
        w.step(2);
        auto lit = render(w, ("street-companion-tag-" + std::to_string(width) + ".png").c_str());
        ASSERT_TRUE(lit);
        EXPECT_GT(countPixels(lit->surface(), face, turquoise), area / 3) << "lit again as the coins come in";
        game::Scenes::Reset();
    }
}
