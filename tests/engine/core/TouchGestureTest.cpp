// The touch-gesture service (engine/services): finger movement in reference
// pixels, the same drag giving the same movement on any screen height.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.h"
#include "engine/services/TouchGesture.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using eng::FingerUpdate;
using eng::TouchGesture;

struct Drag {
    int screenH;
    float pixelsPerFrame;
};

// A drag down and to the right over the same fraction of the screen, at three heights.
TEST(TouchGesture, ReportsTheSameMovementOnEveryScreenHeightYUp) {
    for (const Drag d : {Drag{720, 10.0f}, Drag{1440, 20.0f}, Drag{360, 5.0f}}) {
        SCOPED_TRACE(d.screenH);
        eng::testing::HeadlessWorld w(1.0f / 60.0f, 1, d.screenH * 16 / 9, d.screenH);
        std::vector<FingerUpdate> seen;
        eng::Subscription s = TouchGesture::get().OnFingerUpdate.subscribe([&](const FingerUpdate& f) { seen.push_back(f); });
        w.step();
        EXPECT_TRUE(seen.empty()) << "nothing while the finger is up";
        eng::Vec2 at{100, 100};
        w.pointerDown(at);
        w.step();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].Down);
        EXPECT_EQ(seen[0].ScaledDelta, (eng::Vec2{0, 0})) << "a press has not moved yet";
        for (int i = 0; i < 3; ++i) {
            at = {at.x + d.pixelsPerFrame, at.y + d.pixelsPerFrame};
            w.pointerMove(at);
            w.step();
        }
        ASSERT_EQ(seen.size(), 4u);
        for (std::size_t i = 1; i < 4; ++i) {
            EXPECT_TRUE(seen[i].Held);
            EXPECT_FLOAT_EQ(seen[i].ScaledDelta.x, 10.0f);
            EXPECT_FLOAT_EQ(seen[i].ScaledDelta.y, -10.0f) << "down the screen is negative";
            EXPECT_FLOAT_EQ(seen[i].ScreenDelta.x, d.pixelsPerFrame);
        }
        w.pointerUp(at);
        w.step();
        ASSERT_EQ(seen.size(), 5u);
        EXPECT_TRUE(seen[4].Up);
        // A new press far away does not jump by the distance since the release.
        w.pointerDown({600, 50});
        w.step();
        w.pointerMove({601, 50});
        w.step();
        ASSERT_EQ(seen.size(), 7u);
        EXPECT_EQ(seen[5].ScaledDelta, (eng::Vec2{0, 0}));
        EXPECT_NEAR(seen[6].ScaledDelta.x, 720.0f / static_cast<float>(d.screenH), 1e-5f);
        w.pointerUp({601, 50});
        w.step();
    }
}

} // namespace
