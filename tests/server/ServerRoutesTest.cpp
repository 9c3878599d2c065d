// The back-end's endpoints over real HTTP on a loopback port.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <atomic>
#include <condition_variable>
#include <thread>

#include "server/HttpServer.h"
#include "server/Routes.h"
#include "server/SqliteStorage.h"
#include "server/Ticket.h"
#include "tests/game/online/ServerProcess.h"
#include "tests/support/TempDir.h"

using nlohmann::json;

namespace {

// Runs the routes inside the test process: a SQLite store in a temporary folder, a server
// listening on its own thread and a client pointed at its port. Clock and log are replaced through
// the settings, so tests set the time and read the access lines. Tests also use `storage`
// directly, to prepare data and to check what a request left behind. The store stays open when
// start() replaces the server, so data written before a restart is still there after it.
class Backend : public ::testing::Test {
protected:
    void SetUp() override {
        storage = std::make_unique<server::SqliteStorage>(dir / "backend.sqlite");
        start();
    }
    // Must come before the members are destroyed: destroying a std::thread that is still joinable
    // ends the whole process.
    void TearDown() override { stop(); }
    // (Again) with settings changed from the tests' defaults.
    void start(const std::function<void(server::RouteSettings&)>& adjust = {}) {
        // SetUp has already started a server when a test calls start() again. The old thread has
        // to be joined first, since assigning to a joinable std::thread terminates the process.
        stop();
        server::RouteSettings s;
        s.maxBodyBytes = 4096;
        // Reads the clock anew at each call, so a test moves the server's time by adding to
        // `nowMs` and needs no restart or sleep. It is atomic because the server's threads read it
        // while the test writes it.
        s.nowMs = [this] { return nowMs.load(); };
        // Called from the server's threads, hence the lock, and the notify that wakes
        // linesOnceThereAre().
        s.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
            logged.notify_all();
        };
        // Applied after the defaults above, so a test can override them, and before installRoutes
        // gets the settings.
        if (adjust) adjust(s);
        http = std::make_unique<server::GuardedServer>(server::ConnectionLimits{});
        server::installRoutes(*http, *storage, s);
        // The system picks a free port, so test runs side by side do not collide. Binding here,
        // before the thread starts, makes the port known to the client below.
        port = http->bind_to_any_port("127.0.0.1");
        // listen_after_bind() blocks until the server is stopped, so it needs a thread of its own.
        thread = std::thread([this] { http->listen_after_bind(); });
        // stop() before the loop runs would be lost and join() would wait forever.
        while (!http->is_running()) std::this_thread::yield();
        // A new client for each start, because the port may differ from the last one.
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        // A loaded machine may keep an answer longer than the library's 5 s:
        // these tests are about the answers, not about the time they take.
        client->set_read_timeout(60, 0);
        client->set_write_timeout(60, 0);
    }
    // The order matters: the loop is told to end, the thread is joined, and the server is
    // destroyed only then, because the thread is still using it. The reset leaves `http` null, so
    // the first start() and a repeated stop() return at once.
    void stop() {
        if (!http) return;
        http->stop();
        thread.join();
        http.reset();
    }
    std::string ticket(const std::string& customId) { return online_test::ticketFor(*client, customId); }
    // The code travels in the form field `email`. An empty `request` is left out of the form
    // altogether, which is how a client without request ids looks to the server.
    httplib::Result gift(const std::string& code, const std::string& ticketText, const std::string& request = {}) {
        httplib::Params form{{"email", code}, {"ticket", ticketText}};
        if (!request.empty()) form.emplace("request", request);
        return client->Post("/gifts", form);
    }
    httplib::Result postJson(const std::string& path, const std::string& body) {
        return client->Post(path.c_str(), body, "application/json");
    }

    // The lines logged once there are `n` (or after a minute). A line is
    // written by the request's worker after its answer went out, so a client
    // that has its answers may still have to wait for their lines, and the
    // lines of requests on different connections come in either order.
    std::vector<std::string> linesOnceThereAre(size_t n) {
        std::unique_lock lock(logMutex);
        // The condition is tested before the first wait, so lines already written return at once.
        // After a timeout the shorter list is returned and nothing fails here: callers must check
        // the size.
        logged.wait_for(lock, std::chrono::seconds(60), [&] { return logLines.size() >= n; });
        return logLines;
    }

    // Declared before `storage`, so it is destroyed after it and the folder outlives the open
    // database.
    testsupport::TempDir dir;
    // Milliseconds. A fixed start lets tests compare times exactly; it stands still until a test
    // moves it.
    std::atomic<long long> nowMs{1700000000123LL};
    // installRoutes gets a reference to this store, so it must outlive `http`; being declared
    // earlier, it is destroyed later.
    std::unique_ptr<server::SqliteStorage> storage;
    std::unique_ptr<server::GuardedServer> http;
    int port = 0;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
    std::mutex logMutex;
    std::condition_variable logged;
    std::vector<std::string> logLines;
};

} // namespace

TEST_F(Backend, LoginMakesTheAccountOnceAndFindsItAgain) {
    auto first = postJson("/client/login", R"({"title_id":"T1","custom_id":"dev-1","create_account":true})");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    const std::string id = json::parse(first->body).at("player_id");
    // NoForgedOrExpiredTicketTakesAUse relies on this length when it cuts the id out of a ticket.
    EXPECT_EQ(id.size(), 16u);

    auto again = postJson("/client/login", R"({"title_id":"T1","custom_id":"dev-1","create_account":true})");
    EXPECT_EQ(json::parse(again->body).at("player_id"), id);

    auto other = postJson("/client/login", R"({"title_id":"T1","custom_id":"dev-2","create_account":true})");
    EXPECT_NE(json::parse(other->body).at("player_id"), id);

    // Without `create_account` an unknown device is refused, not registered.
    auto noCreate = postJson("/client/login", R"({"title_id":"T1","custom_id":"dev-3"})");
    EXPECT_EQ(noCreate->status, 404);
}

TEST_F(Backend, TitleDataAllOrTheListedKeys) {
    storage->setTitleData("DiscountPrice", "0.8");
    storage->setTitleData("DerbyGift", "1");
    auto all = postJson("/client/title-data", R"({"title_id":"T1"})");
    EXPECT_EQ(json::parse(all->body).at("data"), (json{{"DiscountPrice", "0.8"}, {"DerbyGift", "1"}}));
    // A key the store does not have is left out of the answer; it is neither an error nor a null.
    auto some = postJson("/client/title-data", R"({"title_id":"T1","keys":["DiscountPrice","Missing"]})");
    EXPECT_EQ(json::parse(some->body).at("data"), (json{{"DiscountPrice", "0.8"}}));
}

TEST_F(Backend, TimeCloudFunctionAndRemoteValues) {
    auto t = client->Get("/_webservices/currenttime.php");
    EXPECT_EQ(t->body, "1700000000123");
    auto f = postJson("/client/cloud-function", R"({"title_id":"T1","name":"getUTC"})");
    // The cloud function gives the time as a JSON text, not a number, with the same digits as the
    // plain endpoint.
    EXPECT_EQ(json::parse(f->body).at("result").at("messageValue"), "1700000000123");
    auto unknown = postJson("/client/cloud-function", R"({"title_id":"T1","name":"nope"})");
    EXPECT_EQ(unknown->status, 404);

    storage->setRemote("CServer", "T1");
    storage->setRemote("ForceUV", "1.3");
    auto r = client->Get("/remote-config");
    EXPECT_EQ(json::parse(r->body).at("values"), (json{{"CServer", "T1"}, {"ForceUV", "1.3"}}));
}

TEST_F(Backend, GiftCodeAnswersUntilItsUsesAreGone) {
    // Two uses for three players. The `#` and the two-line reason check that neither the form
    // encoding nor the line-based answer loses anything.
    storage->addGiftCode("1234#", 2, server::Gift{-1, 500, "line one\nline two"});
    for (const char* player : {"p1", "p2"}) EXPECT_EQ(gift("1234#", ticket(player))->body, "done\n-1\n500\nline one\nline two\n---\n");
    // A code that is used up and one that never existed get the same answer.
    EXPECT_EQ(gift("1234#", ticket("p3"))->body, "none\n");
    EXPECT_EQ(gift("999", ticket("p1"))->body, "none\n");
    EXPECT_EQ(storage->usesLeft("1234#"), 0);
}

TEST_F(Backend, APlayerRedeemsOnceAndARetriedRequestGetsTheSameAnswer) {
    storage->addGiftCode("55", 10, server::Gift{-1, 300, "r"});
    const std::string t = ticket("one-player");
    EXPECT_EQ(gift("55", t, "req-1")->body, "done\n-1\n300\nr\n---\n");
    EXPECT_EQ(gift("55", t, "req-1")->body, "done\n-1\n300\nr\n---\n"); // the first answer was lost
    // A new request id is a new attempt, and this player has already had the code; sending no id
    // at all is treated the same way. Of the four calls one took a use, so 10 becomes 9.
    EXPECT_EQ(gift("55", t, "req-2")->body, "none\n");
    EXPECT_EQ(gift("55", t)->body, "none\n");
    EXPECT_EQ(storage->usesLeft("55"), 9);
}

TEST_F(Backend, NoForgedOrExpiredTicketTakesAUse) {
    storage->addGiftCode("55", 10, server::Gift{-1, 300, "r"});
    const std::string good = ticket("p");
    // A ticket reads `v1.<player id>.<expiry>.<signature>`: the id starts after the three
    // characters of `v1.` and is 16 long.
    const std::string id = good.substr(3, 16);
    // Tickets count their expiry in seconds, while the test clock is in milliseconds.
    const long long now = nowMs.load() / 1000;
    // In order: no ticket, a made-up signature, a signature by another secret, a genuine signature
    // that ran out a second ago, a good ticket with its last character changed, and an overlong
    // text. The change swaps `0` for `1` and anything else for `0`, so the character is sure to
    // differ.
    const std::string cases[] = {
        "",
        "v1." + id + "." + std::to_string(now + 3600) + ".00",
        server::makeTicket(id, now + 3600, "not the secret at all, but long enough"),
        server::makeTicket(id, now - 1, storage->sessionSecret()),
        good.substr(0, good.size() - 1) + (good.back() == '0' ? "1" : "0"),
        std::string(600, 'v'),
    };
    for (const std::string& t : cases) {
        SCOPED_TRACE(t);
        auto r = gift("55", t);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 401);
        EXPECT_NE(r->body.find("ticket"), std::string::npos);
    }
    EXPECT_EQ(storage->usesLeft("55"), 10);
    // 25 hours, so the ticket accepted as genuine until now has expired, while a new login for the
    // same device gets one that works.
    nowMs += 25LL * 3600 * 1000; // past the default day
    EXPECT_EQ(gift("55", good)->status, 401);
    EXPECT_EQ(gift("55", ticket("p"))->status, 200);
}

TEST_F(Backend, GuessingCodesFromOneAddressIsRateLimited) {
    start([](server::RouteSettings& s) { s.giftRatePerMinute = 10; });
    const std::string t = ticket("guesser");
    int limited = 0, answered = 0;
    for (int code = 0; code < 100; ++code) {
        auto r = gift(std::to_string(code), t);
        ASSERT_TRUE(r);
        if (r->status == 429) {
            ++limited;
            const int wait = std::stoi(r->get_header_value("Retry-After"));
            EXPECT_GE(wait, 1);
            EXPECT_LE(wait, 60);
        } else {
            ++answered;
        }
    }
    // The clock stands still during the loop, so all 100 guesses fall in the same minute: the
    // first 10 are answered and the other 90 get 429, though each tries a different code.
    EXPECT_EQ(answered, 10);
    EXPECT_EQ(limited, 90);
    nowMs += 60 * 1000; // the next minute
    EXPECT_EQ(gift("1", t)->status, 200);
    EXPECT_NE(client->Get("/metrics")->body.find("bazarcheh_rate_limited_total 90"), std::string::npos);
}

TEST_F(Backend, AnotherTitleIdIsForbiddenWhenOneIsServed) {
    start([](server::RouteSettings& s) { s.titleId = "T1"; });
    EXPECT_EQ(postJson("/client/login", R"({"title_id":"T1","custom_id":"d","create_account":true})")->status, 200);
    auto other = postJson("/client/login", R"({"title_id":"T2","custom_id":"d","create_account":true})");
    EXPECT_EQ(other->status, 403);
    EXPECT_NE(other->body.find("title_id"), std::string::npos);
    EXPECT_EQ(postJson("/client/title-data", R"({"title_id":"T2"})")->status, 403);
    // The store's setting, when no option names one.
    storage->setSetting("title_id", "T3");
    // Restarted without the adjustment, so `titleId` is back at its default and the stored T3
    // decides. T1, accepted at the start of this test, is now refused.
    start();
    EXPECT_EQ(postJson("/client/login", R"({"title_id":"T1","custom_id":"d","create_account":true})")->status, 403);
    EXPECT_EQ(postJson("/client/login", R"({"title_id":"T3","custom_id":"d","create_account":true})")->status, 200);
}

TEST_F(Backend, OnlyTheAllowedWebOriginGetsCorsAnswers) {
    start([](server::RouteSettings& s) { s.corsOrigin = "https://play.example"; });
    auto pre = client->Options("/client/login", httplib::Headers{{"Origin", "https://play.example"},
                                                                  {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 204);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
    EXPECT_NE(pre->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
    // A preflight from another origin is refused outright, and without the allow header a browser
    // would not let the page go on.
    auto evil = client->Options("/client/login", httplib::Headers{{"Origin", "https://evil.example"}});
    EXPECT_EQ(evil->status, 403);
    EXPECT_FALSE(evil->has_header("Access-Control-Allow-Origin"));
    auto get = client->Get("/remote-config", httplib::Headers{{"Origin", "https://play.example"}});
    EXPECT_EQ(get->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
    // For a plain GET the missing header is what counts: a browser then keeps the answer from the
    // page that asked.
    EXPECT_FALSE(client->Get("/remote-config", httplib::Headers{{"Origin", "https://evil.example"}})->has_header(
        "Access-Control-Allow-Origin"));
    start(); // no origin allowed by default
    EXPECT_FALSE(client->Get("/remote-config", httplib::Headers{{"Origin", "https://play.example"}})->has_header(
        "Access-Control-Allow-Origin"));
}

TEST_F(Backend, HealthVersionAndMetrics) {
    auto h = client->Get("/healthz");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->status, 200);
    auto v = client->Get("/version");
    ASSERT_TRUE(v);
    EXPECT_EQ(json::parse(v->body).at("schema"), 3);
    EXPECT_EQ(json::parse(v->body).at("version"), server::serverVersion());
    // Any answer will do here. The request is there to be counted under the route `other`, so
    // paths made up by clients do not add routes of their own to the metrics.
    ASSERT_TRUE(client->Get("/nowhere/at/all"));
    storage->addGiftCode("9", 1, server::Gift{1, 2, "r"});
    const std::string t = ticket("m");
    ASSERT_FALSE(t.empty());
    auto g = gift("9", t);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->body.rfind("done", 0), 0u) << g->body;
    auto metrics = client->Get("/metrics");
    ASSERT_TRUE(metrics);
    const std::string m = metrics->body;
    // The 5 timed requests are /healthz, /version, the unknown path, the login behind ticket() and
    // the gift. The /metrics request being answered is not among them.
    for (const char* line : {"bazarcheh_requests_total{route=\"/healthz\",status=\"200\"} 1",
                             "bazarcheh_requests_total{route=\"other\",status=\"404\"} 1", "bazarcheh_redemptions_total 1",
                             "bazarcheh_request_duration_seconds_count 5", "bazarcheh_store_errors_total 0"})
        EXPECT_NE(m.find(line), std::string::npos) << line << "\n" << m;
}

TEST_F(Backend, BadRequestsGetClearErrorsAndChangeNothing) {
    // One POST per row, with the status it must get and a piece of text its `error` must contain.
    struct Case {
        const char* what;
        const char* path;
        std::string body;
        const char* type;
        int status;
        const char* errorHas;
    };
    // Sizes sit just past the limits: 5000 bytes against the fixture's 4096, 129 characters
    // against 128. The gift rows without a ticket, or with the worthless `t`, still expect 400 and
    // not 401, so a malformed field must be reported before the ticket is judged.
    const Case cases[] = {
        {"not JSON", "/client/login", "{oops", "application/json", 400, "not a JSON object"},
        {"JSON array", "/client/login", "[1]", "application/json", 400, "not a JSON object"},
        {"no title", "/client/login", R"({"custom_id":"x","create_account":true})", "application/json", 400, "title_id"},
        {"custom id a number", "/client/login", R"({"title_id":"T","custom_id":5,"create_account":true})", "application/json", 400,
         "custom_id"},
        {"create not bool", "/client/login", R"({"title_id":"T","custom_id":"x","create_account":"yes"})", "application/json", 400,
         "create_account"},
        {"keys not texts", "/client/title-data", R"({"title_id":"T","keys":[1]})", "application/json", 400, "keys"},
        {"oversized", "/client/login", std::string(5000, ' '), "application/json", 413, "too large"},
        {"gift without email", "/gifts", "code=1", "application/x-www-form-urlencoded", 400, "email"},
        {"gift as JSON", "/gifts", R"({"email":"1"})", "application/json", 415, "form"},
        {"gift code too long", "/gifts", "email=" + std::string(65, '1'), "application/x-www-form-urlencoded", 400, "email"},
        {"unknown path", "/nowhere", "x", "text/plain", 404, "no such path"},
        {"custom id with a NUL", "/client/login", R"({"title_id":"T","custom_id":"x\u0000y","create_account":true})",
         "application/json", 400, "custom_id: not UTF-8"},
        {"custom id too long", "/client/login",
         json{{"title_id", "T"}, {"custom_id", std::string(129, 'x')}, {"create_account", true}}.dump(), "application/json", 400,
         "custom_id: a text of 1 to 128"},
        {"title id of invalid UTF-8", "/client/login", "{\"title_id\":\"\xFF\",\"custom_id\":\"x\"}", "application/json", 400,
         "not a JSON object"},
        {"gift code of invalid UTF-8", "/gifts", "email=%FF%FE&ticket=t", "application/x-www-form-urlencoded", 400,
         "email: not UTF-8"},
        {"gift request id with a NUL", "/gifts", "email=1&ticket=t&request=a%00b", "application/x-www-form-urlencoded", 400,
         "request: not UTF-8"},
        {"path of invalid UTF-8", "/%FF", "x", "text/plain", 400, "path: not UTF-8"},
        {"path with a NUL", "/gifts%00x", "x", "text/plain", 400, "path: not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = client->Post(c.path, c.body, c.type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        // With exceptions turned off, a body that is not JSON comes back as a discarded value, so
        // the check below can fail with the body printed.
        json j = json::parse(r->body, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << r->body;
        // A missing `error` reads as an empty text, in which nothing is found, so that fails too.
        EXPECT_NE(j.value("error", "").find(c.errorHas), std::string::npos) << r->body;
    }
    // Several refused logins carried the custom id `x`; none may have left an account.
    EXPECT_EQ(storage->login("x", false), std::nullopt);
    EXPECT_EQ(client->Get("/healthz")->status, 200); // still serving
    // One log line per request.
    EXPECT_EQ(linesOnceThereAre(std::size(cases) + 1).size(), std::size(cases) + 1);
}

TEST_F(Backend, ParameterisedStorageKeepsHostileTextAsText) {
    const std::string nasty = "x'); DROP TABLE players; --";
    auto r = postJson("/client/login", json{{"title_id", "T"}, {"custom_id", nasty}, {"create_account", true}}.dump());
    ASSERT_EQ(r->status, 200);
    // Looking the name up without creating it shows that the row holds the text unchanged and that
    // the table still exists.
    EXPECT_TRUE(storage->login(nasty, false).has_value());
    EXPECT_EQ(gift("' OR 1=1 --", ticket("q"))->body, "none\n");
}

// 1000 characters of Persian are 1000 characters, though 2000 bytes.
TEST_F(Backend, LengthsAreCountedInCharacters) {
    // The letter takes two bytes in UTF-8, so 128 of them are 256 bytes and must pass, while one
    // more must fail. A limit counted in bytes would refuse both.
    std::string persian;
    for (int i = 0; i < 128; ++i) persian += "ب";
    EXPECT_EQ(postJson("/client/login", json{{"title_id", "T"}, {"custom_id", persian}, {"create_account", true}}.dump())->status,
              200);
    EXPECT_EQ(postJson("/client/login", json{{"title_id", "T"}, {"custom_id", persian + "ب"}, {"create_account", true}}.dump())->status,
              400);
}

// A client cannot end an access line early nor make one of its own up.
TEST_F(Backend, AccessLinesAreTimedAndEscaped) {
    // Decoded, the path holds a line break, spaces and quotes. Written to the log as it stands, it
    // would end its own line and add a second one that reports a successful GET /admin.
    ASSERT_TRUE(client->Get("/x%0A2027-01-01T00:00:00.000Z%20127.0.0.1%20%22GET%20/admin%22%20200"));
    ASSERT_TRUE(client->Get("/healthz"));
    const std::vector<std::string> lines = linesOnceThereAre(2);
    ASSERT_EQ(lines.size(), 2u);
    // The two lines may come in either order, so the forged one is recognised by its path and the
    // other is taken for /healthz.
    const bool forgedFirst = lines[0].find("\"GET /x") != std::string::npos;
    const std::string& forged = lines[forgedFirst ? 0 : 1];
    EXPECT_EQ(forged.find('\n'), std::string::npos);
    // The line break must appear as the four characters `\x0A`.
    EXPECT_NE(forged.find("\"GET /x\\x0A2027"), std::string::npos) << forged;
    // The quotes from the path must not show up bare either, or they would seem to close the
    // request field.
    EXPECT_EQ(forged.find("\"GET /admin\""), std::string::npos) << forged;
    // 2027-01-03T16:39:03.198Z 127.0.0.1 "GET /healthz" 200 15 0.336ms id=...
    const std::string& l = lines[forgedFirst ? 1 : 0];
    // Fixed positions in the 24-character UTC time: the dash after the year, the `T` before the
    // hour and the `Z` after the milliseconds.
    EXPECT_EQ(l[4], '-');
    EXPECT_EQ(l[10], 'T');
    EXPECT_EQ(l[23], 'Z');
    EXPECT_NE(l.find(" 127.0.0.1 \"GET /healthz\" 200 "), std::string::npos) << l;
    EXPECT_NE(l.find("ms id="), std::string::npos) << l;
}
