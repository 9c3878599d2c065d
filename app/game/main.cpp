// The game executable.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/game/Options.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

namespace {

int runHeadless(const app::Options& o) {
    eng::Engine engine;
    content::registerAllScenes(engine);
    const std::string first = o.scene.value_or(content::firstSceneName());
    if (engine.loadSceneNow(first) == nullptr) {
        std::fprintf(stderr, "game: no scene named '%s'\n", first.c_str());
        return 2;
    }
    long long maxFrames = o.frames.value_or(-1);
    double maxSeconds = o.seconds.value_or(-1.0);
    if (!o.frames && !o.seconds) maxSeconds = 5.0;
    long long frame = 0;
    while (!eng::Application::quitRequested()) {
        if (maxFrames >= 0 && frame >= maxFrames) break;
        if (maxSeconds >= 0 && eng::Time::timeAsDouble() >= maxSeconds - 1e-9) break;
        engine.step(o.fixedDt);
        ++frame;
        // A stalled clock (time scale 0) must not hang a run limited by game time.
        if (maxFrames < 0 && frame > 10'000'000) break;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "game: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::cout << app::usageText();
        return 0;
    }
    if (o.version) {
        std::cout << "game " << eng::Application::version() << "\n";
        return 0;
    }
    if (o.contentDir) eng::Resources::setRoot(*o.contentDir);
    eng::Application::setDevelopmentBuild(o.dev);
    eng::Random::seed(o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    auto store = std::make_shared<eng::MemoryPrefsStore>();
    eng::PlayerPrefs::setStore(store);
    if (o.dumpPrefs) {
        std::cout << eng::prefsToJson(eng::PlayerPrefs::store().entries()) << "\n";
        return 0;
    }
    const int rc = runHeadless(o);
    eng::PlayerPrefs::setStore(nullptr);
    return rc;
}
