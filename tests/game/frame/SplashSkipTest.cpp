// The splash: untouched it plays its whole length; a touch or a key skips the
// rest from its first frame on, and the next scene is opened once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Image.h"
#include "game/frame/SplashScene.h"

namespace {

// One run of the splash: when to tap or press a key, if at all, and the window in which the next
// scene must open. Times count from the opening of the splash.
struct SkipCase {
    const char* what;
    std::optional<float> tapAt;  // seconds after the splash opened
    std::optional<float> keyAt;
    float opensBefore;           // the next scene is open by then
    float notBefore;             // and not yet at this time
};

TEST(Splash, SkipsOnATouchOrKeyFromItsFirstFrame) {
    const SkipCase cases[] = {
        {"untouched: its whole length", std::nullopt, std::nullopt, 3.4f, 3.1f},
        {"a touch at its first frame skips", 0.0f, std::nullopt, 0.05f, 0.0f},
        {"a touch later skips", 1.2f, std::nullopt, 1.3f, 1.15f},
        {"a key skips", std::nullopt, 0.5f, 0.6f, 0.45f},
    };
    for (const auto& c : cases) {
        // Input is static, so a tap or key from the previous case could otherwise skip this one.
        eng::Input::reset();
        eng::testing::HeadlessWorld w;
        int opened = 0;
        w.engine().registerScene("Next", [&opened](eng::Scene&) { ++opened; });
        w.engine().registerScene("Splash", [](eng::Scene& s) {
            auto& g = s.createRoot("Splash");
            auto& splash = g.addComponent<game::SplashScene>();
            splash.NextScene = "Next";
            splash.Audio = g.addComponent<eng::AudioSource>();
            for (const char* part : {"Title", "Studio", "Fade"}) (void)g.createChild(part).addComponent<eng::Image>();
            (void)g.createChild("Logo").createChild("Awning");
            g.addComponent<eng::Animator>().setController("anim/game/Splash");
        });
        w.engine().loadSceneNow("Splash");
        const double t0 = eng::Time::timeAsDouble();
        // Subtracts in double and narrows afterwards, so a large start time costs no precision.
        auto at = [&] { return static_cast<float>(eng::Time::timeAsDouble() - t0); };
        bool tapped = false;
        bool keyed = false;
        float openedAt = -1.0f;
        // Runs on to 4 s, past the latest allowed opening at 3.4 s, so that a second opening after
        // a skip would still be counted.
        while (at() < 4.0f) {
            // The flags make the tap or key happen once; later passes fall through to step(),
            // which moves the clock on.
            if (c.tapAt && !tapped && at() >= *c.tapAt) {
                w.tap({640, 360});
                tapped = true;
            } else if (c.keyAt && !keyed && at() >= *c.keyAt) {
                w.pressKey("Space");
                keyed = true;
            } else {
                w.step();
            }
            // Keeps the time of the first opening. If the scene never opens the value stays -1 and
            // fails the lower bound, even where that bound is 0.
            if (opened > 0 && openedAt < 0.0f) openedAt = at();
        }
        EXPECT_EQ(opened, 1) << c.what;
        EXPECT_LE(openedAt, c.opensBefore) << c.what;
        EXPECT_GE(openedAt, c.notBefore) << c.what;
    }
}

} // namespace
