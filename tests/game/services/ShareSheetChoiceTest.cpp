// Which share sheet the game's share goes through: a platform's own (the
// browser's), installed before the game starts, must not be replaced by the
// desktop's stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/ShareSheet.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/services/MobileShare.h"

namespace {

class CountingSheet final : public eng::IShareSheet {
public:
    int shares = 0;
    void share(const std::string&, const std::string&, const std::string&, std::function<void(eng::ShareOutcome)> done) override {
        ++shares;
        if (done) done(eng::ShareOutcome::Shared);
    }
};

class ShareSheetChoice : public ::testing::Test {
protected:
    void TearDown() override { eng::ShareSheets::reset(); }
    static game::MobileShare& start(eng::testing::HeadlessWorld& world) {
        game::MobileShare* share = nullptr;
        world.instantiate([&](eng::GameObject& g) { share = &g.addComponent<game::MobileShare>(); }, "Share");
        world.step(1);
        return *share;
    }
};

TEST_F(ShareSheetChoice, APlatformsOwnSheetStaysAndTheDesktopStandInComesOnlyWithoutOne) {
    {
        auto mine = std::make_shared<CountingSheet>();
        eng::ShareSheets::set(mine);
        eng::testing::HeadlessWorld world;
        bool shared = false;
        start(world).Share({}, "subject", "body", [&](bool ok) { shared = ok; });
        EXPECT_EQ(mine->shares, 1);
        EXPECT_TRUE(shared);
    }
    eng::ShareSheets::reset();
    EXPECT_FALSE(eng::ShareSheets::installed());
    // The one that shares nothing, made by a look at the registry, is no platform's sheet.
    (void)eng::ShareSheets::get();
    EXPECT_FALSE(eng::ShareSheets::installed());
    eng::testing::HeadlessWorld world;
    (void)start(world);
    EXPECT_TRUE(eng::ShareSheets::installed());
}

} // namespace
