/*
 * Opens the window and its renderer, and if either cannot be had returns NoDisplay before any
 * engine exists, so the caller can still run headless. Otherwise it installs the process-wide
 * services and hands over to a frame loop that times, steps, draws and presents until a quit
 * request or a run limit. Results go into the shared RunStats: the loop adds timings and scene
 * state, and the draw counts are copied from the renderer afterwards. Lifetimes are nested: the
 * engine dies inside the loop function, then the services go, then the renderer, then the
 * platform.
 */
#include "app/game/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/game/Autoplay.h"
#include "app/game/RunLimits.h"
#include "app/game/Startup.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/video/FilmLibrary.h"
#include "engine/services/VideoPlayer.h"
#include "backends/sdl/SdlServices.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"

namespace app {
namespace {

// Read at start and written on each fullscreen change under this same key; renaming it would
// forget the choice players have already stored.
constexpr const char* kFullscreenKey = "Window-Fullscreen";

// A long stall (a dragged window, a debugger) must not turn into one huge step.
constexpr double kMaxFrameSeconds = 0.1;

// Installs the window's services and sound for the run and takes them away
// again before the window goes.
class WindowServices final {
public:
    WindowServices() {
        eng::Services::setClipboard(std::make_shared<sdl::SdlClipboard>());
        eng::Services::setUrlOpener(std::make_shared<sdl::SdlUrlOpener>());
        eng::Audio::setDevice(std::make_shared<sdl::SdlAudioDevice>());
    }
    // Undoes the constructor in reverse order. The setters are process-wide, so without this the
    // devices would stay installed after the window's platform is destroyed.
    ~WindowServices() {
        eng::Audio::setDevice(nullptr);
        eng::Services::setUrlOpener(nullptr);
        eng::Services::setClipboard(nullptr);
    }
    // A copy's destructor would clear the services while the other object still counts on them.
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;
};

// Returns the process exit code: 2 when the first scene cannot start, 1 when the screenshot cannot
// be saved, 0 otherwise. The engine is local, so it is destroyed while the caller's renderer,
// platform and services still exist.
int runFrames(const Options& o, sdl::SdlPlatform& platform, sdl::SdlRenderer& renderer, RunStats& stats) {
    using Clock = std::chrono::steady_clock;
    eng::Engine engine;
    if (!startFirstScene(engine, o)) return 2;

    const RunLimits limits = RunLimits::from(o, -1.0);
    const auto loopStart = Clock::now();
    auto last = loopStart;
    long long frame = 0;
    while (!eng::Application::quitRequested() && !limits.reached(frame)) {
        const auto t0 = Clock::now();
        const double intervalMs = std::chrono::duration<double, std::milli>(t0 - last).count();
        // Only the step is clamped, the statistics keep the true interval: a 250 ms stall steps
        // the game by 0.1 s but is recorded as 250 ms. The first frame's step is close to zero,
        // because `last` starts at the loop's own start.
        const double dt = std::clamp(intervalMs / 1000.0, 0.0, kMaxFrameSeconds);
        last = t0;
        platform.pumpEvents();
        // Pumping events can raise the quit request, and leaving here keeps a frame that was never
        // stepped or drawn out of the statistics.
        if (eng::Application::quitRequested()) break;
        engine.step(static_cast<float>(dt));
        engine.render(renderer);
        const auto t1 = Clock::now();
        renderer.present();
        const auto t2 = Clock::now();
        // The first figure is the work of the frame (events, step, drawing), the second the time
        // spent in present, where a wait for vsync would show. The first frame has no predecessor,
        // so it passes -1 in place of an interval.
        stats.addFrame(std::chrono::duration<double, std::milli>(t1 - t0).count(), std::chrono::duration<double, std::milli>(t2 - t1).count(),
                       frame > 0 ? intervalMs : -1.0);
        stats.markFirstFrame();
        // Asked after present, so the frame in which the scene was revealed is already on its way
        // to the screen when the time is marked.
        if (firstSceneRevealed()) stats.markInteractive();
        ++frame;
    }
    stats.loopSeconds = std::chrono::duration<double>(Clock::now() - loopStart).count();
    stats.gameSeconds = eng::Time::timeAsDouble();
    // The scene name and the bot's figures are read from the engine, so they must be collected
    // before this function returns and destroys it.
    stats.scene = activeSceneName(engine);
    collectBotStats(engine, stats);
    // A bot ends its run itself: one stopped by the time it was given did not finish.
    if (o.autoplay && !o.frames && !o.seconds && !eng::Application::quitRequested() && stats.botGaveUp.empty())
        stats.botGaveUp = "its time ran out (" + std::to_string(static_cast<long long>(limits.maxSeconds)) +
                          " s of game time) before it finished";

    if (o.screenshot) {
        // Drawn again and read back before it is shown: after a present the
        // window's back buffer holds nothing defined.
        engine.render(renderer);
        if (!renderer.saveScreenshot(*o.screenshot)) return 1;
    }
    return 0;
}

} // namespace

// On NoDisplay `exitCode` is left as the caller set it. The locals are declared in the order they
// depend on each other, since their destruction runs the other way round.
WindowRunResult runWindow(const Options& o, RunStats& stats, int& exitCode) {
    std::string whyNot;
    sdl::SdlPlatform::Config config;
    config.width = o.windowW;
    config.height = o.windowH;
    // The player's last choice, unless this run asks for a window of a size or for fullscreen.
    config.fullscreen = o.fullscreen || (!o.windowGiven && eng::PlayerPrefs::GetInt(kFullscreenKey, 0) == 1);
    config.fullscreenChanged = [](bool on) { eng::PlayerPrefs::SetInt(kFullscreenKey, on ? 1 : 0); };
    config.appId = "org.bazarcheh.Bazarcheh";
    config.iconFile = eng::Resources::root() / "icons" / "window.png";
    std::unique_ptr<sdl::SdlPlatform> platform = sdl::SdlPlatform::open(config, whyNot);
    if (!platform) {
        eng::Log::info("no display: running headless (" + whyNot + ")");
        return WindowRunResult::NoDisplay;
    }
    std::unique_ptr<sdl::SdlRenderer> renderer = sdl::SdlRenderer::createForWindow(platform->window(), true, gameFontFile());
    // Returning here also destroys the platform, so the window is gone before the headless run
    // begins.
    if (!renderer) {
        eng::Log::info("no display: running headless (the window cannot be drawn into)");
        return WindowRunResult::NoDisplay;
    }
    stats.mode = "window";
    stats.renderer = renderer->backendName();
    // These are the sizes asked for in the options, not measured from the window, so a fullscreen
    // run reports them too.
    stats.windowW = o.windowW;
    stats.windowH = o.windowH;
    // Declared after the platform and renderer so that it is destroyed before them.
    const WindowServices services;
    SDL_Renderer* films = renderer->sdlRenderer();
    // The factory captures a raw pointer into the renderer, so it must be cleared before the
    // renderer is destroyed; that happens just before the return.
    eng::VideoPlayers::setFactory([films] { return video::FilmLibrary::makePlayer(films, true); });
    exitCode = runFrames(o, *platform, *renderer, stats);
    const sdl::DrawTally& tally = renderer->tally();
    stats.drawCalls = tally.calls();
    stats.blendSwitches = tally.blendSwitches();
    stats.textureSwitches = tally.textureSwitches();
    stats.drawnPixels = tally.pixels();
    eng::VideoPlayers::setFactory(nullptr);
    // A failed start counts as Ran too, with exit code 2, so the caller does not try the same
    // scene again headless.
    return WindowRunResult::Ran;
}

} // namespace app
