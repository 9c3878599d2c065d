// A gift code typed on the phone with the pointer, sent through the real web
// client to the reference back-end, collected with the pointer.
#include <gtest/gtest.h>

#include "backends/http/CurlHttpClient.h"
#include "scenes/online/OnlinePrefab.h"
#include "engine/core/GameObject.h"
#include "engine/testing/BotScreen.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/online/FetchGifts.h"
#include "game/online/GiftSection.h"
#include "game/online/GiftsWindow.h"
#include "game/online/OnlineSettings.h"
#include "game/online/Phone.h"
#include "tests/game/online/ServerProcess.h"
#include "tests/support/TempDir.h"

using game::Orvane::FetchGifts;

namespace {

// Depth first, the root included: with several objects of one name the first in child order wins.
// Null when there is none.
eng::GameObject* find(eng::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (eng::GameObject* g = find(root.child(i), name)) return g;
    return nullptr;
}

} // namespace

// The code is registered for one use and pays the pair -1 and 300. Typing it in two rounds must
// therefore pay once and show the no-gifts panel the second time.
TEST(PhonePointer, ACodeWithOneUsePaysOnceThenAnswersNoGifts) {
    testsupport::TempDir dir;
    online_test::ServerProcess server(SERVER_EXE, (dir / "server").string());
    ASSERT_GT(server.port, 0);
    ASSERT_EQ(server.admin("add-gift-code 4242 1 -1 300 'happy new year'"), 0);

    eng::CurlHttpSettings settings;
    // The test advances by a fixed number of frames while the answer comes from another process in
    // real time, so the client is set to wait for answers inside its poll.
    settings.awaitAnswersInPoll = true;
    eng::Http::setClient(std::make_shared<eng::CurlHttpClient>(settings));
    game::OnlineSettings::SetBackendOverride(server.url());

    eng::testing::HeadlessWorld world;
    auto& core = world.instantiate([](eng::GameObject& root) { content::online::buildOnline(root); }, "Core");
    auto& screen = world.engine().system<eng::BotScreen>();
    world.step();
    std::vector<std::pair<int, int>> paid;
    eng::Subscription sub = FetchGifts::OnCollected.subscribe([&](int c, int i) { paid.emplace_back(c, i); });
    FetchGifts::Instance->Activate();
    world.step();

    // Looks the control up by name on each tap and then runs three frames, so the next tap meets
    // the result of this one.
    auto tap = [&](const std::string& name) {
        eng::GameObject* g = find(core, name);
        ASSERT_NE(g, nullptr) << name;
        ASSERT_TRUE(screen.tap(*g)) << name << " cannot be touched";
        world.step(3);
    };
    auto* window = FetchGifts::Instance->phone->giftsWindow.get();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Empties the screen, so the second round cannot add its digits to those of the first.
        tap("Reset");
        for (char k : std::string("4242")) tap(std::string("Key") + k);
        EXPECT_EQ(FetchGifts::Instance->phone->ScreenText(), "4242");
        tap("Dial");
        world.step(3);
        // The two rounds end on different panels, each left by its own button: Collect pays the
        // gift, Close pays nothing.
        if (round == 0) {
            ASSERT_TRUE(window->giftSection->Root->activeSelf());
            tap("Collect");
        } else {
            EXPECT_TRUE(window->noGiftsObj->activeSelf()) << "the code's one use is spent";
            tap("Close");
        }
    }
    // Compares the whole list, so a second payment in the second round would fail here.
    EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{{-1, 300}}));
    EXPECT_EQ(screen.stats().blockedTaps, 0);
    // The override and the client are shared by the whole program. They are put back because the
    // server process ends with this test.
    game::OnlineSettings::SetBackendOverride(std::nullopt);
    eng::Http::reset();
}
