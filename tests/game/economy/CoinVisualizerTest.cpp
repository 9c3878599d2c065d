/*
 * Checks how pooled coins fly from a start point to a target on the canvas: when they start and
 * land, how many are in the air at once, and that the caller's callback runs once. The fixture
 * builds the canvas, the target and the pool with make(), which has to come first because target
 * is null until then. run() steps the world and samples the coins after each step into starts and
 * maxFlying, while arrivals is filled by the callbacks the tests pass in. Times are taken from the
 * real clock, so a test may slow the game's time without bending its measurements.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/economy/CoinVisualizer.h"
#include "game/economy/CoinVisualizer_Coin.h"

using game::CoinVisualizer;
using game::CoinVisualizer_Coin;

namespace {

class CoinFlight : public ::testing::Test {
protected:
    void SetUp() override { eng::Time::reset(); }
    // The time scale is shared by the whole process. Restored here because TearDown also runs when
    // an ASSERT has left the test early.
    void TearDown() override { eng::Time::setTimeScale(1.0f); }

    // Builds the canvas, the target and a pool of inactive coins inside instantiate, then steps
    // once before placing the target. The returned reference belongs to the world and lives as
    // long as it does. A pool of 0 is allowed and leaves Coins empty.
    CoinVisualizer& make(int pool, float spawnDelay, float moveDuration) {
        CoinVisualizer* made = nullptr;
        world.instantiate(
            [&](eng::GameObject& canvasObj) {
                auto& canvas = canvasObj.addComponent<eng::Canvas>();
                canvas.setReferenceResolution({1000, 1000});
                auto& targetObj = canvasObj.createChild("Target");
                target = &eng::RectTransform::of(targetObj);
                auto& host = canvasObj.createChild("Visualizer");
                auto& v = host.addComponent<CoinVisualizer>();
                v.MyCanvas = &canvas;
                v.SpawnDelay = spawnDelay;
                v.MoveDuration = moveDuration;
                for (int i = 0; i < pool; ++i) {
                    auto& c = host.createChild("Coin" + std::to_string(i));
                    auto& coin = c.addComponent<CoinVisualizer_Coin>();
                    coin.MyAudio = c.addComponent<eng::AudioSource>();
                    v.Coins.emplace_back(&coin);
                    c.setActive(false);
                }
                made = &v;
            },
            "Canvas");
        world.step();
        target->setPositionOnCanvas({800, 800});
        return *made;
    }

    int flying(const CoinVisualizer& v) const {
        int n = 0;
        for (const auto& c : v.Coins) n += c->IsFree() ? 0 : 1;
        return n;
    }

    // Steps until every coin has landed, noting the real time each started and when `arrived` ran.
    void run(CoinVisualizer& v, float seconds) {
        // The half rounds to the nearest frame; without it a quotient like 149.99 would be cut to
        // 149 instead of 150.
        const int frames = static_cast<int>(seconds / world.dt() + 0.5f);
        std::vector<bool> was(v.Coins.size(), false);
        for (int f = 0; f < frames; ++f) {
            world.step();
            for (std::size_t i = 0; i < v.Coins.size(); ++i) {
                const bool now = !v.Coins[i]->IsFree();
                // Counts the change from free to flying, so starts holds flights rather than
                // coins: a coin used twice is noted twice, provided a step ended with it free in
                // between.
                if (now && !was[i]) starts.push_back(eng::Time::realtime());
                was[i] = now;
            }
            maxFlying = std::max(maxFlying, flying(v));
        }
    }

    std::vector<float> starts;
    std::vector<float> arrivals;
    int maxFlying = 0;
    eng::RectTransform* target = nullptr;
    // Declared last and so destroyed first, while the vectors that pending callbacks write to
    // still exist.
    eng::testing::HeadlessWorld world{0.01f};
};

} // namespace

TEST_F(CoinFlight, CoinsStartOneByOneAndTheFirstLandingIsReportedOnce) {
    auto& v = make(5, 0.1f, 0.5f);
    const float t0 = eng::Time::realtime();
    v.ShowCoinFromUI("GameOverCoin", {100, 100}, target, 3, [this] { arrivals.push_back(eng::Time::realtime()); });
    run(v, 1.5f);
    ASSERT_EQ(starts.size(), 3u);
    // The first coin waits out one SpawnDelay too, so the starts fall at 0.1, 0.2 and 0.3 s, not
    // from 0.
    EXPECT_NEAR(starts[0] - t0, 0.1f, 0.015f);
    EXPECT_NEAR(starts[1] - t0, 0.2f, 0.015f);
    EXPECT_NEAR(starts[2] - t0, 0.3f, 0.015f);
    ASSERT_EQ(arrivals.size(), 1u);
    // The first coin's start at 0.1 s plus 0.5 s of flight. The third lands at about 0.8 s, well
    // within the run, and must add no second arrival.
    EXPECT_NEAR(arrivals[0] - t0, 0.6f, 0.025f);
    EXPECT_TRUE(v._showCoinDic.empty());
    EXPECT_EQ(flying(v), 0);
}

TEST_F(CoinFlight, FlightsTakeRealSecondsWhileSpawningFollowsGameTime) {
    auto& v = make(5, 0.1f, 0.5f);
    eng::Time::setTimeScale(0.5f);
    const float t0 = eng::Time::realtime();
    v.ShowCoinFromUI("x", {0, 0}, target, 1, [this] { arrivals.push_back(eng::Time::realtime()); });
    run(v, 1.2f);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0] - t0, 0.2f, 0.015f) << "0.1 s of game time at half speed";
    ASSERT_EQ(arrivals.size(), 1u);
    // At half speed a flight on game time would take 1.0 s; 0.5 s shows that it keeps to real
    // time.
    EXPECT_NEAR(arrivals[0] - starts[0], 0.5f, 0.025f);
}

TEST_F(CoinFlight, ASmallPoolShowsAtMostItsSize) {
    // The last of the 15 coins is due at 15 x 0.02 = 0.3 s, but none lands before about 2.02 s. No
    // sprite comes back in time, so five fly and ten are skipped.
    auto& v = make(5, 0.02f, 2.0f);
    int calls = 0;
    v.ShowCoinFromUI("x", {0, 0}, target, 15, [&calls] { ++calls; });
    run(v, 3.0f);
    EXPECT_EQ(maxFlying, 5);
    EXPECT_EQ(starts.size(), 5u) << "coins without a free sprite are skipped";
    EXPECT_EQ(calls, 1);
}

TEST_F(CoinFlight, ACoinFollowsAMovingTarget) {
    auto& v = make(1, 0.01f, 0.5f);
    v.ShowCoinFromUI("x", {0, 0}, target, 1, nullptr);
    // Less than half of the 0.5 s flight, so the coin is surely under way when the target moves.
    world.stepSeconds(0.2f);
    const eng::Vec2 mid = eng::RectTransform::of(v.Coins[0]->gameObject()).positionOnCanvas();
    EXPECT_GT(mid.x, 0.0f);
    EXPECT_LT(mid.x, 800.0f);
    target->setPositionOnCanvas({200, 900});
    world.step();
    const eng::Vec2 after = eng::RectTransform::of(v.Coins[0]->gameObject()).positionOnCanvas();
    EXPECT_LT(after.x, mid.x) << "it turns towards the target's new place";
    bool landed = false;
    // Up to one second of steps, though about 0.3 s of flight remain; the limit keeps a coin that
    // never lands from hanging the test.
    for (int i = 0; i < 100 && !landed; ++i) {
        world.step();
        landed = v.Coins[0]->IsFree();
    }
    ASSERT_TRUE(landed);
    const eng::Vec2 end = eng::RectTransform::of(v.Coins[0]->gameObject()).positionOnCanvas();
    EXPECT_NEAR(end.x, 200.0f, 0.5f);
    EXPECT_NEAR(end.y, 900.0f, 0.5f);
}

TEST_F(CoinFlight, AnEffectWithoutAFlyingCoinStillCallsBack) {
    auto& v = make(0, 0.01f, 0.1f);
    int emptyPool = 0;
    int zero = 0;
    v.ShowCoinFromUI("empty pool", {0, 0}, target, 3, [&emptyPool] { ++emptyPool; });
    v.ShowCoinFromUI("zero", {0, 0}, target, 0, [&zero] { ++zero; });
    world.stepSeconds(1.0f);
    EXPECT_EQ(emptyPool, 1) << "every coin found the pool empty: the payment must not wait for ever";
    EXPECT_EQ(zero, 1);
    EXPECT_TRUE(v._showCoinDic.empty());
    v.OnArrivedItem("unknown"); // nothing to run
}

TEST_F(CoinFlight, AWorldStartIsSeenThroughTheMainCamera) {
    auto& v = make(1, 0.01f, 1.0f);
    auto& camObj = world.create("Camera");
    camObj.setTag(eng::Camera::kMainCameraTag);
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.setOrthographicSize(5.0f);
    world.step();
    // The camera's centre is the middle of the screen, so the middle of the canvas.
    v.ShowCoin("x", {0.0f, 0.0f, 3.0f}, target, 1, nullptr);
    // Two steps: enough to pass the 0.01 s delay and set _startPos, which is checked instead of
    // the position because the coin is already moving.
    world.stepSeconds(0.02f);
    const eng::Vec2 start = v.Coins[0]->_startPos;
    // Taken from the canvas itself, so the check does not depend on how the reference resolution
    // is scaled to the screen.
    const eng::Vec2 canvasMid = v.MyCanvas->size() * 0.5f;
    EXPECT_NEAR(start.x, canvasMid.x, 0.5f);
    EXPECT_NEAR(start.y, canvasMid.y, 0.5f);
}
