#include "app/game/HeadlessRun.h"

#include <chrono>

#include "app/game/Autoplay.h"
#include "app/game/CheckpointShots.h"

#include <optional>
#include "app/game/RunLimits.h"
#include "app/game/Screenshot.h"
#include "app/game/Startup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace app {

int runHeadless(const Options& o, RunStats& stats) {
    using Clock = std::chrono::steady_clock;
    stats.mode = "headless";
    stats.renderer = "null";
    stats.windowW = o.windowW;
    stats.windowH = o.windowH;
    eng::Screen::setSize(o.windowW, o.windowH);

    eng::Engine engine;
    if (!startFirstScene(engine, o)) return 2;

    std::optional<CheckpointShots> shots;
    if (o.shotsDir) shots.emplace(*o.shotsDir, o.windowW, o.windowH);
    const RunLimits limits = RunLimits::from(o, 5.0);
    const auto loopStart = Clock::now();
    auto last = loopStart;
    long long frame = 0;
    while (!eng::Application::quitRequested()) {
        if (limits.reached(frame)) break;
        const auto t0 = Clock::now();
        // Nothing is drawn unless a picture is asked for: the pictures are made
        // by their own off-screen renderer, and the frame's logic never reads
        // what was drawn (texts are measured with the same estimate either way).
        engine.step(o.fixedDt);
        if (shots) shots->afterFrame(engine);
        const double interval = frame > 0 ? std::chrono::duration<double, std::milli>(t0 - last).count() : -1.0;
        last = t0;
        stats.addFrame(std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), 0.0, interval);
        stats.markFirstFrame();
        if (firstSceneRevealed()) stats.markInteractive();
        ++frame;
        // A stalled clock (time scale 0) must not hang a run limited by game time.
        if (limits.maxFrames < 0 && frame > 10'000'000) break;
    }
    stats.loopSeconds = std::chrono::duration<double>(Clock::now() - loopStart).count();
    stats.gameSeconds = eng::Time::timeAsDouble();
    stats.scene = activeSceneName(engine);
    collectBotStats(engine, stats);
    // A bot ends its run itself: one stopped by the time it was given did not finish.
    if (o.autoplay && !o.frames && !o.seconds && !eng::Application::quitRequested() && stats.botGaveUp.empty())
        stats.botGaveUp = "its time ran out (" + std::to_string(static_cast<long long>(limits.maxSeconds)) +
                          " s of game time) before it finished";
    if (shots && !shots->finish()) return 1;

    if (o.screenshot && !writeOffscreenScreenshot(engine, o.windowW, o.windowH, *o.screenshot)) return 1;
    return 0;
}

} // namespace app
