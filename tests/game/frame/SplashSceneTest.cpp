// The splash moves on when its animation ends, and also when it cannot end:
// at once when the animation cannot call OnEnd, after the time-out when it
// never gets there; each such case says why in the log.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/Scenes.h"
#include "game/frame/SplashScene.h"

namespace {

using eng::testing::HeadlessWorld;

struct Case {
    const char* name;
    std::string controller; // a resource path, or JSON text
    // Turned into frames at 60 a second; 0 means the splash must end within the first 30 frames.
    float endsAfter;        // seconds, about
    std::string logMentions; // empty: no error at all
};

TEST(SplashSceneTest, TheSplashMovesOnWhenItsAnimationEndsOrCannot) {
    const Case cases[] = {
        {"an animation that ends", R"({ "states": [ { "name": "Intro", "length": 2, "events": [ { "time": 2, "call": "OnEnd" } ] } ] })", 2.0f, ""},
        {"no animation", "anim/game/NoSuchSplash", 0.0f, "splash: the animator has no controller (it did not load); the splash ends at once"},
        {"no end event", R"({ "states": [ { "name": "Intro", "length": 2 } ] })", 0.0f, "splash: case.json: no state calls 'OnEnd'; the splash ends at once"},
        {"an end event never reached",
         R"({ "states": [ { "name": "Intro", "length": 2 }, { "name": "Outro", "length": 1, "events": [ { "time": 1, "call": "OnEnd" } ] } ] })",
         game::SplashScene::kEndTimeout, "splash: its animation did not end within 10 s; the splash ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Scenes::Reset();
        // Created before the world, so it also hears what is logged while the world is built and
        // taken down.
        eng::Log::Capture log;
        HeadlessWorld w;
        int nextLoads = 0;
        w.engine().registerScene("Next", [&](eng::Scene& s) {
            ++nextLoads;
            s.createRoot("next");
        });
        // The builder holds references to this pass's case and counter, which is sound because the
        // world is gone before the pass ends.
        w.engine().registerScene("Splash", [&](eng::Scene& s) {
            auto& root = s.createRoot("Splash");
            auto& splash = root.addComponent<game::SplashScene>();
            splash.NextScene = "Next";
            splash.Audio = root.addComponent<eng::AudioSource>();
            // Added after the splash itself, so the splash can judge its animator only once the
            // whole scene has been built.
            auto& anim = root.addComponent<eng::Animator>();
            // JSON text starts with a brace and a resource path does not. The controller string
            // must not be empty, since front() needs a character.
            if (c.controller.front() == '{') {
                // The name given here is the one the expected log line repeats as "case.json".
                auto r = eng::AnimatorControllerLoader::parseText(c.controller, "case.json");
                // Inside a lambda an assert leaves only the lambda: the test is marked as failed
                // but goes on.
                ASSERT_TRUE(r.ok());
                anim.setController(std::make_shared<const eng::AnimatorController>(std::move(*r.value)));
            } else {
                (void)anim.setController(c.controller);
            }
        });
        w.engine().loadScene("Splash");
        const int expectedFrames = static_cast<int>(c.endsAfter * 60.0f);
        // A length of 2 s is 120 frames: after 110 nothing may have opened, and the load must come
        // within the next 30. At length 0 there is no early part to check.
        if (expectedFrames > 10) {
            w.step(expectedFrames - 10);
            EXPECT_EQ(nextLoads, 0) << "the splash is not cut short";
        }
        ASSERT_TRUE(w.stepUntil([&] { return nextLoads == 1; }, 30));
        EXPECT_EQ(w.engine().activeScene()->name(), "Next");
        // 12 s is longer than the 10 s time-out, so a time-out still running after a normal end
        // would open the scene again and be counted.
        w.step(60 * 12);
        EXPECT_EQ(nextLoads, 1) << "the next scene opens once";
        if (c.logMentions.empty()) {
            // Only errors fail the case that ends normally; lines of other levels may appear.
            for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
        } else {
            EXPECT_TRUE(log.contains(c.logMentions)) << c.logMentions;
        }
    }
    // Scene state is static and would otherwise reach the tests that follow.
    game::Scenes::Reset();
}

} // namespace
