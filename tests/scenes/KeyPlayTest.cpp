// The game held by keys alone: no pointer event is sent. The shop day's
// pause for a player taken away (focus lost) and for a closed window.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/FocusSystem.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/market/Market.h"
#include "game/market/Marker_PauseSystem.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/ui/MessageBox.h"
#include "scenes/Content.h"

using eng::testing::HeadlessWorld;

namespace {

class ShopDayByKeys : public ::testing::Test {
protected:
    void SetUp() override {
        game::Scenes::Reset();
        content::registerAllScenes(w.engine());
        game::MainManager::SetTutorialPlayed(true);
        w.engine().loadScene("Story_Market");
        ASSERT_TRUE(w.stepUntil([] { return startShown(); }, 60 * 30)) << "the start page never came";
        w.stepSeconds(1.0f); // its entrance
        w.pressKey("Return"); // Start is focused when the page opens
        ASSERT_TRUE(w.stepUntil([] { return game::Market::Instance && game::Market::Instance->IsGamePlay(); }, 60 * 10));
        w.stepSeconds(1.0f);
    }
    void TearDown() override {
        game::Scenes::Reset();
        eng::Time::setTimeScale(1.0f);
    }
    static bool startShown() {
        const game::Market* m = game::Market::Instance.get();
        const game::Market_UI_StartGame* p = m != nullptr ? m->_startGamePage.get() : nullptr;
        return p != nullptr && p->Root && p->Root->activeInHierarchy();
    }
    static game::Marker_PauseSystem& pause() {
        return *eng::Engine::current().findObjectsOfType<game::Marker_PauseSystem>().front();
    }
    static bool paused() { return game::Market::Instance->isPause && pause().PageObj->activeInHierarchy(); }

    HeadlessWorld w;
};

TEST_F(ShopDayByKeys, LosingTheFocusFreezesTheClockBehindThePausePageUntilResumed) {
    const float before = game::Market::Instance->currentTimer;
    eng::Application::setFocus(false);
    w.stepSeconds(5.0f);
    EXPECT_TRUE(paused());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_NEAR(game::Market::Instance->currentTimer, before, 0.05f) << "the clock ran on while the player was away";
    eng::Application::setFocus(true);
    w.stepSeconds(2.0f);
    EXPECT_TRUE(paused()) << "coming back does not resume on its own";
    EXPECT_TRUE(eng::FocusSystem::pageOpen());
    w.pressKey("Return"); // Resume is focused
    EXPECT_FALSE(paused());
    w.stepSeconds(2.0f);
    EXPECT_LT(game::Market::Instance->currentTimer, before - 1.0f) << "the clock counts down again";
}

TEST_F(ShopDayByKeys, EscapePausesAndResumesAndTheControllerStartButtonPauses) {
    w.pressKey("Escape");
    EXPECT_TRUE(paused());
    w.pressKey("Escape"); // Back on the pause page: resume
    EXPECT_FALSE(paused());
    w.pressKey("PadStart");
    EXPECT_TRUE(paused());
    w.pressKey("PadB");
    EXPECT_FALSE(paused());
}

TEST_F(ShopDayByKeys, ClosingTheWindowMidDayAsksFirstAndNoKeepsPlaying) {
    eng::Application::requestQuit();
    w.step(2);
    EXPECT_FALSE(eng::Application::quitRequested());
    ASSERT_TRUE(game::MessageBox::Instance && game::MessageBox::Instance->IsShowing());
    EXPECT_TRUE(paused()) << "the day waits while the player answers";
    w.pressKey("Escape"); // Back answers No
    w.stepSeconds(1.0f);
    EXPECT_FALSE(eng::Application::quitRequested());
    EXPECT_FALSE(eng::Application::askingToQuit());

    eng::Application::requestQuit();
    w.stepSeconds(1.0f);
    ASSERT_TRUE(game::MessageBox::Instance->IsShowing());
    w.pressKey("Return"); // Yes is focused first
    EXPECT_TRUE(eng::Application::quitRequested());
}

TEST_F(ShopDayByKeys, ASecondCloseWhileAskingClosesTheWindow) {
    eng::Application::requestQuit();
    w.step(2);
    EXPECT_FALSE(eng::Application::quitRequested());
    eng::Application::requestQuit();
    EXPECT_TRUE(eng::Application::quitRequested());
}

} // namespace
