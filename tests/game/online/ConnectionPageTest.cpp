/*
 * Takes the connection page through three outcomes in one run: no network, a network whose
 * back-end refuses, and a back-end that answers and leads to the menu. The steps build on each
 * other, since the same page object is told to connect again after each failure. Time is moved by
 * hand through the test world, so each check falls a fixed stretch after the attempt it judges.
 */
#include "scenes/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/frame/Scenes.h"
#include "game/online/ConnectionServerScene.h"
#include "tests/game/online/OnlineFixture.h"

using game::ConnectionServerScene;
using online_test::OnlineTest;

class ConnectionPageTest : public OnlineTest {
protected:
    // Gives an empty name when no scene is active, so the stepUntil conditions can call it on
    // every frame of a load.
    std::string active() {
        const eng::Scene* s = world.engine().activeScene();
        return s != nullptr ? s->name() : std::string();
    }
};

TEST_F(ConnectionPageTest, NoNetworkShowsTheErrorAndRetryOpensTheMenu) {
    game::ServerSystem::SetBackEndTitleID("T");
    http().reachable = false;
    content::registerAllScenes(world.engine());
    ASSERT_NE(world.engine().loadSceneNow("Core"), nullptr);
    ASSERT_TRUE(world.stepUntil([&] { return active() == "Menu"; }, 600));
    world.stepSeconds(1.5f); // the session's own attempt has failed
    game::Scenes::LoadScene("ConnectionServer");
    ASSERT_TRUE(world.stepUntil([&] { return active() == "ConnectionServer"; }, 600));
    world.step(2);
    ConnectionServerScene* page = world.engine().findObjectOfType<ConnectionServerScene>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->ConnectingObj->activeSelf());
    EXPECT_FALSE(page->ErrorPage->activeSelf());

    world.stepSeconds(1.1f);
    EXPECT_FALSE(page->ConnectingObj->activeSelf());
    ASSERT_TRUE(page->ErrorPage->activeSelf());
    EXPECT_EQ(page->ErrorText->text(), ConnectionServerScene::NoInternetText);

    // Network, but the back-end refuses: the other text.
    http().reachable = true;
    // The network stays reachable from here on, so only the back-end can account for the different
    // text.
    backend.up = false;
    page->Connect();
    world.stepSeconds(1.2f);
    EXPECT_EQ(page->ErrorText->text(), ConnectionServerScene::FailedToConnectText);

    // Up again: the retry reaches the menu.
    backend.up = true;
    page->Connect();
    ASSERT_TRUE(world.stepUntil([&] { return active() == "Menu"; }, 600));
    EXPECT_EQ(game::ServerSystem::Instance->CurrentState, game::ServerSystem::State::Online);
}
