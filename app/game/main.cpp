// The game executable: parse the command line, set up the process-wide
// services, run (in a window when there is a display, otherwise headless),
// and write the run's report.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/game/Autoplay.h"
#include "app/game/HeadlessRun.h"
#include "app/game/Options.h"
#include "app/game/RunStats.h"
#include "app/game/Startup.h"
#include "backends/http/CurlHttpClient.h"
#include "backends/sdl/BasePath.h"
#include "backends/notify/LibnotifyService.h"
#include "backends/sqlite/DataDir.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Actions.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/services/AnalyticsClient.h"
#include "game/market/Market_Bot.h"
#include "game/online/BackEndAnalyticsClient.h"
#include "game/online/OnlineSettings.h"
#include "game/services/FileAnalyticsClient.h"
#include "scenes/DataFolder.h"

#include "app/game/WindowRun.h"

namespace {

int run(const app::Options& o, app::RunStats& stats) {
    if (!o.headless) {
        int rc = 0;
        if (app::runWindow(o, stats, rc) == app::WindowRunResult::Ran) return rc;
    }
    return app::runHeadless(o, stats);
}

int report(const app::Options& o, const app::RunStats& stats) {
    if (!o.report) return 0;
    std::string error;
    const double wall = app::msSinceProcessStart() / 1000.0;
    nlohmann::json r = app::makeReport(stats, wall);
    app::addSubsystemReports(r, stats);
    if (!app::writeReport(*o.report, r, error)) {
        std::fprintf(stderr, "bazarcheh: --report: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Parse.
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "bazarcheh: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.autoplay && game::Market_Bot::SkillNamed(o.autoplaySkill) == nullptr) {
        std::fprintf(stderr, "bazarcheh: --autoplay-skill expects perfect, average, careless or newcomer, got '%s'\n",
                     o.autoplaySkill.c_str());
        return 2;
    }
    if (o.help) {
        std::cout << app::usageText();
        return 0;
    }
    if (o.version) {
        std::cout << "bazarcheh " << eng::Application::version() << "\n";
        return 0;
    }

    // Set up. The console shows warnings and errors; the log file has every line.
    if (o.verbose) eng::Log::setConsoleLevel(eng::LogLevel::Info);
    // The data folder is settled before anything is written: a wrong one leaves the store and the log untouched.
    const eng::DataFolderChoice data = eng::findDataFolder(content::dataFolderSearch(o.contentDir, sdl::executableFolder()));
    if (!data.found()) {
        std::fprintf(stderr, "bazarcheh: %s\n", data.problem().c_str());
        return 2;
    }
    if (o.printContentDir) {
        std::cout << data.dir.string() << "\n";
        return 0;
    }
    eng::Resources::setRoot(data.dir);
    eng::Application::setDevelopmentBuild(o.dev);
    eng::Random::seed(o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    // --- Preferences store: SQLite in the per-user data folder (or --data-dir) ---
    std::optional<std::filesystem::path> dataDir =
        eng::resolveDataDir(o.dataDir ? std::optional<std::filesystem::path>(*o.dataDir) : std::nullopt);
    // A look at the store (--dump-prefs) is no run: it leaves the last run's log where it is.
    if (dataDir && !o.dumpPrefs && !eng::Log::openFile(*dataDir / "game.log"))
        eng::Log::warning("cannot write the log file " + (*dataDir / "game.log").string() + "; diagnostics go to the console only");
    eng::Log::installCrashHandler();
    auto prefs = eng::SqlitePrefsStore::openInDataDir(dataDir);
    // The story kill test stops a run right after a chosen commit of the store.
    if (const char* n = std::getenv("GAME_KILL_AFTER_COMMIT"); n != nullptr && *n != '\0') {
        if (auto* sqlite = dynamic_cast<eng::SqlitePrefsStore*>(prefs.get())) sqlite->killAfterCommits(std::strtoull(n, nullptr, 10));
    }
    eng::PlayerPrefs::setStore(std::move(prefs));
    if (o.dumpPrefs) {
        std::cout << eng::prefsToJson(eng::PlayerPrefs::store().entries()) << "\n";
        return 0;
    }
    // --- end of the preferences store ---
    eng::Actions::load(); // the player's keys
    // Analytics: every event as a JSON line in the data folder.
    // Online: the web client, the back-end's address, and the remote values from the back-end.
    eng::Http::setClient(std::make_shared<eng::CurlHttpClient>(eng::CurlHttpSettings{.awaitAnswersInPoll = o.headless}));
    game::OnlineSettings::SetBackendOverride(o.backendUrl);
    std::shared_ptr<eng::IAnalyticsClient> events;
    if (dataDir) events = std::make_shared<game::FileAnalyticsClient>(*dataDir);
    eng::Analytics::setClient(std::make_shared<game::BackEndAnalyticsClient>(events, game::OnlineSettings::Get().BackendUrl));
    // Local notifications: the schedule in the store, due ones on the desktop (or in the log).
    eng::Notifications::set(std::make_shared<notify::LibnotifyService>("Bazarcheh"));

    // Run.
    app::RunStats stats;
    const int rc = run(o, stats);
    const int reportRc = report(o, stats);
    if (app::botFailed(stats)) {
        if (stats.botBlockedTaps > 0)
            std::fprintf(stderr, "bazarcheh: the bot had %d of %d taps refused (off the screen or covered)\n", stats.botBlockedTaps,
                         stats.botTaps + stats.botBlockedTaps);
        if (!stats.botGaveUp.empty()) std::fprintf(stderr, "bazarcheh: the bot gave up: %s\n", stats.botGaveUp.c_str());
        if (rc == 0 && reportRc == 0) return 3;
    }
    eng::Analytics::setClient(nullptr);
    eng::Http::setClient(nullptr);
    eng::Notifications::reset();
    eng::PlayerPrefs::setStore(nullptr);
    return rc != 0 ? rc : reportRc;
}
