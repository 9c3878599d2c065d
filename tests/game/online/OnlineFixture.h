/*
 * Runs a game session in a headless world against answers held in memory. SetUp puts three hooks
 * in place: a remote configuration client, an HTTP handler that forwards to the fixture's Backend,
 * and a local clock read from localNow. A test changes those members, builds the session with
 * makeSession and steps the world; the hooks read the members at each call, so a change made
 * halfway through applies from the next request on. TearDown takes the clock and the configuration
 * client out again.
 */
#pragma once
// A headless world with a scripted back-end behind the fake web client, a
// remote configuration, and the session built the way the persistent root
// builds it.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/online/OnlineSettings.h"
#include "game/online/ServerSystem.h"
#include "game/online/ServerTime.h"
#include "tests/game/online/FakeHttp.h"

namespace online_test {

// A key that was not set answers with an empty string, the same as a key set to nothing. The read
// counter rises for missing keys too, so a test can show that a second start looked nothing up.
class RemoteValues final : public eng::IAnalyticsClient {
public:
    std::map<std::string, std::string> values;
    int initialized = 0;
    int reads = 0;
    void initialize() override { ++initialized; }
    [[nodiscard]] bool isInitialized() const override { return initialized > 0; }
    void adEvent(eng::AnalyticsAdAction, eng::AnalyticsAdType, const std::string&, const std::string&) override {}
    void resourceEvent(eng::AnalyticsResourceFlow, const std::string&, float, const std::string&, const std::string&) override {}
    std::string remoteConfigValue(const std::string& key) override {
        ++reads;
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

// What the scripted back-end answers.
struct Backend final {
    std::map<std::string, std::string> titleData;
    bool up = true;
    bool loginOk = true;
    bool titleDataOk = true;
    std::string timeAnswer = "1700000000000";
    bool timeOk = true;
    std::string cloudAnswer = R"({"result":{"messageValue":"0"}})";
    bool cloudOk = true;
    std::string giftAnswer = "none\n";
    std::string loginAnswer = R"({"player_id":"P123","session_ticket":"v1.P123.9.ab"})";
    // The next this many gift requests are refused as without a good ticket.
    mutable int giftRefusals = 0;
    // Counts refused logins as well, but not those sent while up is false. Mutable because the
    // call operator is const.
    mutable int logins = 0;

    // The down switch is checked before the address, so it fails every request whatever the other
    // switches say. An address that matches nothing gets a 404.
    eng::HttpResult operator()(const eng::HttpRequest& r) const {
        if (!up) return failure("Couldn't connect to server");
        // Matches the piece anywhere in the address, so a query string after the path does not
        // matter.
        auto ends = [&](const char* p) { return r.url.find(p) != std::string::npos; };
        if (ends("/client/login")) {
            ++logins;
            return loginOk ? okBody(loginAnswer) : failure("HTTP 404 Not Found", 404);
        }
        if (ends("/client/title-data")) {
            if (!titleDataOk) return failure("HTTP 500 Internal Server Error", 500);
            nlohmann::json body = nlohmann::json::parse(r.body);
            nlohmann::json data = nlohmann::json::object();
            // A request without "keys" gets all the title data. With it, a key that has no value
            // is left out of the answer rather than sent as null.
            for (const auto& [k, v] : titleData)
                if (!body.contains("keys") || std::find(body["keys"].begin(), body["keys"].end(), k) != body["keys"].end())
                    data[k] = v;
            return okBody(nlohmann::json{{"data", data}}.dump());
        }
        if (ends("/client/cloud-function")) return cloudOk ? okBody(cloudAnswer) : failure("HTTP 503 Service Unavailable", 503);
        if (ends("/_webservices/currenttime.php")) return timeOk ? okBody(timeAnswer) : failure("Couldn't resolve host name");
        if (ends("/gifts")) {
            // With giftRefusals at 2, two requests get a 401 and the third gets giftAnswer.
            if (giftRefusals > 0) {
                --giftRefusals;
                return failure("HTTP 401 Unauthorized", 401);
            }
            return okBody(giftAnswer);
        }
        return failure("HTTP 404 Not Found", 404);
    }
};

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::reset();
        game::OnlineSettings::Reset();
        remote = std::make_shared<RemoteValues>();
        eng::Analytics::setClient(remote);
        scope.http->handler = [this](const eng::HttpRequest& r) { return backend(r); };
        // The hook is static and captures this fixture, so it must be cleared in TearDown before
        // the fixture goes away.
        game::ServerTime::LocalNow = [this] { return localNow; };
    }
    void TearDown() override {
        game::ServerTime::LocalNow = nullptr;
        eng::Analytics::reset();
    }

    // The world owns the session; the reference is good until its object is destroyed. The time
    // component and the backup id are set inside the builder, before the caller can step the
    // world.
    game::ServerSystem& makeSession(const std::string& backupTitleId = "BACKUP") {
        game::ServerSystem* made = nullptr;
        world.instantiate([&](eng::GameObject& g) {
            auto& t = g.addComponent<game::ServerTime>();
            auto& s = g.addComponent<game::ServerSystem>();
            s.MyServerTime = t;
            s.BackUpTitleID = backupTitleId;
            made = &s;
        }, "ServerSystem");
        return *made;
    }
    FakeHttp& http() { return *scope.http; }

    eng::testing::HeadlessWorld world;
    FakeHttpScope scope;
    std::shared_ptr<RemoteValues> remote;
    Backend backend;
    // A fixed point, 24 × 365 × 50 = 438,000 hours from the clock's zero. It moves only when a
    // test adds to it.
    game::ServerTime::DateTime localNow = game::ServerTime::DateTime{std::chrono::hours(24 * 365 * 50)};
};

} // namespace online_test
