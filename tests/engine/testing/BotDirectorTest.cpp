// The director puts a scene's bot on when the scene becomes active, keeps it
// while it plays, and puts a new one on when the last one is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/BotDirector.h"
#include "engine/testing/BotRegistry.h"
#include "engine/testing/HeadlessWorld.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

struct Started {
    std::string scene;
    std::string openedFrom;
};
std::vector<Started> g_started;

class NullBot final : public Component {};

struct Rig {
    HeadlessWorld w;
    BotDirector& director;
    Rig() : director(w.engine().persistentScene().createRoot("Autoplay").addComponent<BotDirector>()) {
        g_started.clear();
        for (const char* name : {"DirShop", "DirStreet"}) {
            w.engine().registerScene(name, [](Scene&) {});
            BotRegistry::add(name, [name](GameObject& host, const BotSettings& s) {
                host.addComponent<NullBot>();
                g_started.push_back({name, s.openedFrom});
            });
        }
        w.step();
    }
    void show(const std::string& scene) {
        w.engine().loadScene(scene);
        w.step(2);
    }
};

} // namespace

TEST(BotDirector, StartsAScenesBotAgainOnlyOnceTheLastOneIsGone) {
    Rig r;
    r.show("DirStreet");
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_EQ(g_started[0].openedFrom, "Test");
    GameObject* street = r.director.botOf("DirStreet");
    ASSERT_NE(street, nullptr);

    r.show("DirShop");
    ASSERT_EQ(g_started.size(), 2u);
    EXPECT_EQ(g_started[1].scene, "DirShop");
    EXPECT_EQ(g_started[1].openedFrom, "DirStreet");

    // The street again while its bot still plays: that bot goes on.
    r.show("DirStreet");
    EXPECT_EQ(g_started.size(), 2u);
    EXPECT_EQ(r.director.botOf("DirStreet"), street);
    r.show("DirStreet"); // a reload of the same scene
    EXPECT_EQ(g_started.size(), 2u);

    // The shop's bot went when its day was over: the next day gets a new one.
    GameObject* shop = r.director.botOf("DirShop");
    ASSERT_NE(shop, nullptr);
    Destroy(*shop);
    EXPECT_EQ(r.director.botOf("DirShop"), nullptr) << "gone from the moment it is destroyed";
    r.w.step();
    r.show("DirShop");
    ASSERT_EQ(g_started.size(), 3u);
    EXPECT_EQ(g_started[2].scene, "DirShop");
    EXPECT_EQ(g_started[2].openedFrom, "DirStreet");
    EXPECT_NE(r.director.botOf("DirShop"), nullptr);
}
