// The game in a browser page: the same start-up as the desktop executable,
// with the browser's back-ends, and one frame per animation frame of the page
// (emscripten_set_main_loop), so nothing ever blocks the page.
//
// The page (web/shell) turns its query into the command line: autoplay=1 and
// seed=7 become --autoplay --seed 7. A bot's run steps the game with the fixed
// step of a headless run, several steps to a drawn frame, so it replays the
// same run as the desktop's and ends in a minute; a player's run follows the
// clock. When a run ends the page's console gets one line,
// "BAZARCHEH_REPORT {json}", the report --report writes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/game/Autoplay.h"
#include "app/game/Options.h"
#include "app/game/RunLimits.h"
#include "app/game/RunStats.h"
#include "app/game/Startup.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/web/WebFetchHttpClient.h"
#include "backends/web/WebPrefsStore.h"
#include "backends/web/WebServices.h"
#include "backends/web/WebVideoPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Notifications.h"
#include "engine/services/Services.h"
#include "engine/services/ShareSheet.h"
#include "engine/services/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/testing/BotScreen.h"
#include "engine/ui/Button.h"
#include "game/online/BackEndAnalyticsClient.h"
#include "game/online/OnlineSettings.h"
#include "scenes/DataFolder.h"

// The page's side (web/shell/bazarcheh.js).
EM_JS(void, bz_run_ended, (const char* report), {
    if (Module.bzRunEnded) Module.bzRunEnded(UTF8ToString(report));
});
EM_JS(void, bz_ready, (), {
    if (Module.bzReady) Module.bzReady();
});
EM_JS(void, bz_set_film_rate, (double rate), { Module.bzFilmRate = rate; });

namespace {

constexpr const char* kContentRoot = "/content";
constexpr const char* kDataDir = "/data"; // IDBFS, mounted and loaded by the page
constexpr double kMaxFrameSeconds = 0.1;
// Fixed steps per drawn frame in a bot's run; the films play as many times
// faster, and a browser plays a video at most 16 times faster.
constexpr int kBotStepsPerFrame = 16;

struct Run final {
    app::Options options;
    app::RunStats stats;
    app::RunLimits limits;
    std::unique_ptr<sdl::SdlPlatform> platform;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::unique_ptr<eng::Engine> engine;
    double lastMs = -1.0;
    double loopStartMs = 0.0;
    long long frame = 0;
    int cssW = 0;
    int cssH = 0;
    bool ended = false;
};

Run* g_run = nullptr;

// The canvas fills the page: the window follows its size in CSS pixels (SDL
// makes the drawing buffer that times the device's pixel ratio).
void followPageSize(Run& r) {
    double w = 0.0, h = 0.0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int iw = std::max(1, static_cast<int>(w));
    const int ih = std::max(1, static_cast<int>(h));
    if (iw == r.cssW && ih == r.cssH) return;
    r.cssW = iw;
    r.cssH = ih;
    SDL_SetWindowSize(r.platform->window(), iw, ih);
}

void endRun(Run& r) {
    r.ended = true;
    emscripten_cancel_main_loop();
    r.stats.loopSeconds = (emscripten_get_now() - r.loopStartMs) / 1000.0;
    r.stats.gameSeconds = eng::Time::timeAsDouble();
    r.stats.scene = app::activeSceneName(*r.engine);
    app::collectBotStats(*r.engine, r.stats);
    const app::Options& o = r.options;
    if (o.autoplay && !o.frames && !o.seconds && !eng::Application::quitRequested() && r.stats.botGaveUp.empty())
        r.stats.botGaveUp = "its time ran out (" + std::to_string(static_cast<long long>(r.limits.maxSeconds)) +
                            " s of game time) before it finished";
    // Times from the page's start (navigation), not from the module's.
    nlohmann::json report = app::makeReport(r.stats, emscripten_get_now() / 1000.0);
    app::addSubsystemReports(report, r.stats);
    report["mode"] = "web";
    report["device_pixel_ratio"] = emscripten_get_device_pixel_ratio();
    const std::string text = report.dump();
    std::printf("BAZARCHEH_REPORT %s\n", text.c_str());
    std::fflush(stdout);
    bz_run_ended(text.c_str());
}

void frame() {
    Run& r = *g_run;
    if (r.ended) return;
    const double t0 = emscripten_get_now();
    const double intervalMs = r.lastMs < 0.0 ? -1.0 : t0 - r.lastMs;
    r.lastMs = t0;
    followPageSize(r);
    r.platform->pumpEvents();
    web::WebShareSheet::pump();
    if (r.options.autoplay) {
        for (int i = 0; i < kBotStepsPerFrame && !eng::Application::quitRequested() && !r.limits.reached(r.frame); ++i) {
            r.engine->step(r.options.fixedDt);
            ++r.frame;
        }
    } else {
        const double dt = intervalMs < 0.0 ? r.options.fixedDt : std::clamp(intervalMs / 1000.0, 0.0, kMaxFrameSeconds);
        r.engine->step(static_cast<float>(dt));
        ++r.frame;
    }
    r.engine->render(*r.renderer);
    const double t1 = emscripten_get_now();
    r.renderer->present();
    const double t2 = emscripten_get_now();
    r.stats.addFrame(t1 - t0, t2 - t1, intervalMs);
    if (r.stats.firstFrameMs < 0.0) r.stats.firstFrameMs = t2;
    if (app::firstSceneRevealed() && r.stats.firstInteractiveMs < 0.0) {
        r.stats.firstInteractiveMs = t2;
        bz_ready();
    }
    if (eng::Application::quitRequested() || r.limits.reached(r.frame)) endRun(r);
}

// Only the flags a page may set through its address; the data folder, the
// content and the report file are the page's own.
std::vector<std::string> allowedArgs(int argc, char** argv, std::string& refused) {
    static const std::vector<std::string> withValue = {"--seed", "--scene", "--autoplay-days", "--autoplay-skill",
                                                       "--backend", "--seconds", "--frames"};
    static const std::vector<std::string> alone = {"--autoplay", "--dev", "--verbose"};
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (std::find(alone.begin(), alone.end(), a) != alone.end()) {
            out.push_back(a);
        } else if (std::find(withValue.begin(), withValue.end(), a) != withValue.end() && i + 1 < argc) {
            out.push_back(a);
            out.emplace_back(argv[++i]);
        } else {
            refused += (refused.empty() ? "" : " ") + a;
        }
    }
    return out;
}

} // namespace

// What the page's tests may ask the running game (they touch it like a player,
// by touch events at these places). Answers are JSON, valid until the next call.
extern "C" {

// Every button a touch would reach now: its object's name, a point of it and
// its size, in the page's CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* bz_touchables() {
    static std::string out;
    nlohmann::json list = nlohmann::json::array();
    if (g_run != nullptr && g_run->engine && eng::Screen::width() > 0 && eng::Screen::height() > 0) {
        auto& screen = g_run->engine->system<eng::BotScreen>();
        const double sx = static_cast<double>(g_run->cssW) / eng::Screen::width();
        const double sy = static_cast<double>(g_run->cssH) / eng::Screen::height();
        for (eng::Button* b : g_run->engine->findObjectsOfType<eng::Button>(false)) {
            if (!b->isInteractable()) continue;
            const auto p = screen.visiblePoint(b->gameObject());
            eng::Rect area;
            if (p && eng::BotScreen::screenArea(b->gameObject(), area))
                list.push_back({{"name", b->gameObject().name()}, {"x", p->x * sx}, {"y", p->y * sy},
                                {"w", area.w * sx}, {"h", area.h * sy}});
        }
    }
    out = list.dump();
    return out.c_str();
}

// The preferences store as one JSON object (what --dump-prefs prints).
EMSCRIPTEN_KEEPALIVE const char* bz_prefs() {
    static std::string out;
    out = eng::prefsToJson(eng::PlayerPrefs::store().entries());
    return out.c_str();
}

} // extern "C"

int main(int argc, char** argv) {
    std::string refused;
    app::ParseResult parsed = app::parseOptions(allowedArgs(argc, argv, refused));
    if (!refused.empty()) std::fprintf(stderr, "game: the page ignores %s\n", refused.c_str());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "game: %s\n", parsed.error.c_str());
        return 2;
    }
    g_run = new Run();
    Run& r = *g_run;
    r.options = parsed.options;
    const app::Options& o = r.options;
    if (o.verbose) eng::Log::setConsoleLevel(eng::LogLevel::Info);
    // The data package is mounted at /content: the one place, checked as an installation's is.
    const eng::DataFolderChoice data = eng::findDataFolder(content::dataFolderSearch(std::string(kContentRoot), std::nullopt));
    if (!data.found()) {
        std::fprintf(stderr, "game: %s\n", data.problem().c_str());
        return 2;
    }
    eng::Resources::setRoot(data.dir);
    eng::Application::setDevelopmentBuild(o.dev);
    eng::Random::seed(o.seedGiven ? o.seed : static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull);
    // The log file stays in memory: copying it into the browser's storage after
    // every line would cost more than it tells.
    (void)eng::Log::openFile("/tmp/game.log");

    eng::PlayerPrefs::setStore(web::WebPrefsStore::openOrMemory(std::string(kDataDir) + "/prefs.sqlite"));
    eng::Http::setClient(std::make_shared<web::WebFetchHttpClient>());
    game::OnlineSettings::SetBackendOverride(o.backendUrl);
    eng::Analytics::setClient(std::make_shared<game::BackEndAnalyticsClient>(nullptr, game::OnlineSettings::Get().BackendUrl));
    eng::Notifications::set(std::make_shared<web::WebNotificationService>());
    eng::ShareSheets::set(std::make_shared<web::WebShareSheet>());
    eng::Services::setClipboard(std::make_shared<web::WebClipboard>());
    eng::Services::setUrlOpener(std::make_shared<web::WebUrlOpener>());

    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    sdl::SdlPlatform::Config config;
    config.width = std::max(1, static_cast<int>(cssW));
    config.height = std::max(1, static_cast<int>(cssH));
    std::string whyNot;
    // The canvas is the one display; the platform takes the driver asked for by name.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    r.platform = sdl::SdlPlatform::open(config, whyNot);
    if (!r.platform) {
        std::fprintf(stderr, "game: no canvas to draw on (%s)\n", whyNot.c_str());
        return 1;
    }
    r.cssW = config.width;
    r.cssH = config.height;
    r.renderer = sdl::SdlRenderer::createForWindow(r.platform->window(), true, app::gameFontFile());
    if (!r.renderer) {
        std::fprintf(stderr, "game: the canvas cannot be drawn into (no WebGL)\n");
        return 1;
    }
    r.stats.mode = "web";
    r.stats.renderer = r.renderer->backendName();
    r.stats.windowW = config.width;
    r.stats.windowH = config.height;
    eng::Audio::setDevice(std::make_shared<sdl::SdlAudioDevice>());
    SDL_Renderer* films = r.renderer->sdlRenderer();
    eng::VideoPlayers::setFactory([films] { return std::make_unique<web::WebVideoPlayer>(films, kContentRoot); });
    if (o.autoplay) bz_set_film_rate(kBotStepsPerFrame);

    r.engine = std::make_unique<eng::Engine>();
    if (!app::startFirstScene(*r.engine, o)) return 2;
    r.limits = app::RunLimits::from(o, -1.0);
    r.loopStartMs = emscripten_get_now();
    // 0: the browser's animation frames. Main returns; the run lives on in g_run.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
