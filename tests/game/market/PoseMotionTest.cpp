// The drawn reactions to pose parameters: each moves its object while its
// trigger is recent or its bool is set, and gives the object back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_PoseMotion.h"

namespace {

using Motion = game::Market_PoseMotion::Motion;

// One row per kind of reaction. The three `moves` flags are compared for equality, so a false one
// is a check too: that channel has to stay still while the reaction plays.
struct MotionCase {
    const char* what;
    Motion kind;
    bool trigger; // else a bool
    // Measured half-way through the reaction (or while the bool is set), then after it.
    bool movesPosition;
    bool movesRotation;
    bool movesScale;
};

TEST(PoseMotion, EachReactionMovesItsChannelAndGivesTheObjectBack) {
    const MotionCase cases[] = {
        {"a shake after a trigger", Motion::Shake, true, true, false, false},
        {"a wobble after a trigger", Motion::Wobble, true, false, true, false},
        {"a swing after a trigger", Motion::Swing, true, false, true, false},
        {"a pop after a trigger", Motion::Pop, true, false, false, true},
        {"a rise after a trigger", Motion::Rise, true, true, false, true},
        {"a shrink after a trigger", Motion::Shrink, true, false, false, true},
        {"a shake while a bool is set", Motion::Shake, false, true, false, false},
        {"a grow while a bool is set", Motion::Grow, false, false, false, true},
        {"a pulse while a bool is set", Motion::Pulse, false, false, false, true},
        {"hidden while a bool is set", Motion::Hide, false, false, false, true},
    };
    for (const auto& c : cases) {
        // A fresh world for each row keeps one reaction's leftovers from reaching the next
        // measurement.
        eng::testing::HeadlessWorld w;
        auto& g = w.create("Thing");
        g.transform().setLocalPosition({1, 2, 0});
        auto& pose = g.addComponent<game::Market_Pose>();
        auto& m = g.addComponent<game::Market_PoseMotion>();
        m.Pose = pose;
        m.Kind = c.kind;
        (c.trigger ? m.Trigger : m.Bool) = "Go";
        m.Amplitude = 0.5f;
        m.Duration = 0.4f;
        m.Frequency = 2.7f;
        // These frames pass before the pose parameter changes, so the reaction begins from the
        // object's resting place at (1, 2, 0).
        w.step(2);
        if (c.trigger) pose.SetTrigger("Go");
        else pose.SetBool("Go", true);
        // 0.13 s lies inside the 0.4 s `Duration`, so a triggered reaction is still running when
        // it is measured. The later wait of 1 s takes it well past its end.
        w.stepSeconds(0.13f);
        const eng::Transform& t = g.transform();
        // Adding the absolute offsets counts a move along either axis: an object at (1, 2.3) gives
        // 0.3, and one at rest gives 0.
        const float moved = std::fabs(t.localPosition().x - 1.0f) + std::fabs(t.localPosition().y - 2.0f);
        const float turned = std::fabs(t.localEulerAngles().z);
        const float scaled = std::fabs(t.localScale().x - 1.0f);
        EXPECT_EQ(moved > 1e-3f, c.movesPosition) << c.what;
        EXPECT_EQ(turned > 1e-3f, c.movesRotation) << c.what;
        EXPECT_EQ(scaled > 1e-3f, c.movesScale) << c.what;
        // A bool stays set until someone clears it, and its reaction would go on with it. A
        // trigger needs no such step, as its reaction runs out by itself.
        if (!c.trigger) pose.SetBool("Go", false);
        w.stepSeconds(1.0f);
        EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4f) << c.what << ": given back";
        EXPECT_NEAR(t.localPosition().y, 2.0f, 1e-4f) << c.what;
        EXPECT_NEAR(t.localEulerAngles().z, 0.0f, 1e-3f) << c.what;
        EXPECT_NEAR(t.localScale().x, 1.0f, 2e-3f) << c.what;
    }
}

// The reverse of `Hide`: a bool that was never set counts as false, so the object starts at scale
// 0. One frame after the bool is set the scale is exactly 1, with no growth in between, which is
// why both comparisons are exact.
TEST(PoseMotion, ShowHidesTheObjectUnlessItsBoolIsSet) {
    eng::testing::HeadlessWorld w;
    auto& g = w.create("Mark");
    auto& pose = g.addComponent<game::Market_Pose>();
    auto& m = g.addComponent<game::Market_PoseMotion>();
    m.Pose = pose;
    m.Kind = Motion::Show;
    m.Bool = "Angry";
    w.step(2);
    EXPECT_EQ(g.transform().localScale().x, 0.0f);
    pose.SetBool("Angry", true);
    w.step();
    EXPECT_EQ(g.transform().localScale().x, 1.0f);
}

} // namespace
