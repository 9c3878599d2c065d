// The back-end's endpoints over real HTTP on a loopback port.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "server/Routes.h"
#include "server/SqliteStorage.h"
#include "tests/support/TempDir.h"

using nlohmann::json;

namespace {

// Starts a fresh back-end for each test: a SQLite store in a temporary folder, the routes
// installed on an HTTP server, and a thread that serves a free loopback port while the test talks
// to it as a client. Tests prepare or check data through storage directly and see the answers
// through client, so both ends of a route are covered. The clock is fixed to make time answers
// predictable. Log lines arrive from server threads, hence the mutex around them.
class Backend : public ::testing::Test {
protected:
    void SetUp() override {
        storage = std::make_unique<server::SqliteStorage>(dir / "backend.sqlite");
        server::RouteSettings s;
        // Small enough that the 5000-byte body of the bad-request test goes over it.
        s.maxBodyBytes = 4096;
        s.nowMs = [] { return 1700000000123LL; };
        s.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        };
        server::installRoutes(http, *storage, s);
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        // stop() before the loop runs would be lost and join() would wait forever.
        while (!http.is_running()) std::this_thread::yield();
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    void TearDown() override {
        // stop makes listen_after_bind return; without it join would never finish, and a
        // std::thread destroyed while joinable ends the program.
        http.stop();
        thread.join();
    }
    httplib::Result postJson(const std::string& path, const std::string& body) {
        return client->Post(path.c_str(), body, "application/json");
    }

    size_t loggedCount() {
        std::lock_guard lock(logMutex);
        return logLines.size();
    }

    // Declared before storage and so destroyed after it: the database is closed before its folder
    // is removed.
    testsupport::TempDir dir;
    std::unique_ptr<server::SqliteStorage> storage;
    httplib::Server http;
    int port = 0;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

} // namespace

TEST_F(Backend, LoginMakesTheAccountOnceAndFindsItAgain) {
    auto first = postJson("/client/login", R"({"title_id":"T1","custom_id":"dev-1","create_account":true})");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    const std::string id = json::parse(first->body).at("player_id");
    EXPECT_EQ(id.size(), 16u);

    auto again = postJson("/client/login", R"({"title_id":"T1","custom_id":"dev-1","create_account":true})");
    EXPECT_EQ(json::parse(again->body).at("player_id"), id);

    auto other = postJson("/client/login", R"({"title_id":"T1","custom_id":"dev-2","create_account":true})");
    EXPECT_NE(json::parse(other->body).at("player_id"), id);

    // Leaving create_account out counts as false, so an unknown device gets 404 instead of a new
    // account.
    auto noCreate = postJson("/client/login", R"({"title_id":"T1","custom_id":"dev-3"})");
    EXPECT_EQ(noCreate->status, 404);
}

TEST_F(Backend, TitleDataAllOrTheListedKeys) {
    storage->setTitleData("DiscountPrice", "0.8");
    storage->setTitleData("DerbyGift", "1");
    auto all = postJson("/client/title-data", R"({"title_id":"T1"})");
    EXPECT_EQ(json::parse(all->body).at("data"), (json{{"DiscountPrice", "0.8"}, {"DerbyGift", "1"}}));
    // A listed key without a value is simply absent from the answer; it is no error.
    auto some = postJson("/client/title-data", R"({"title_id":"T1","keys":["DiscountPrice","Missing"]})");
    EXPECT_EQ(json::parse(some->body).at("data"), (json{{"DiscountPrice", "0.8"}}));
}

TEST_F(Backend, TimeCloudFunctionAndRemoteValues) {
    auto t = client->Get("/_webservices/currenttime.php");
    EXPECT_EQ(t->body, "1700000000123");
    auto f = postJson("/client/cloud-function", R"({"title_id":"T1","name":"getUTC"})");
    // The same clock value as above, here as text inside JSON rather than as the plain body.
    EXPECT_EQ(json::parse(f->body).at("result").at("messageValue"), "1700000000123");
    auto unknown = postJson("/client/cloud-function", R"({"title_id":"T1","name":"nope"})");
    EXPECT_EQ(unknown->status, 404);

    storage->setRemote("CServer", "T1");
    storage->setRemote("ForceUV", "1.3");
    auto r = client->Get("/remote-config");
    EXPECT_EQ(json::parse(r->body).at("values"), (json{{"CServer", "T1"}, {"ForceUV", "1.3"}}));
}

TEST_F(Backend, GiftCodeAnswersUntilItsUsesAreGone) {
    storage->addGiftCode("1234#", 2, server::Gift{-1, 500, "line one\nline two"});
    const httplib::Params form{{"email", "1234#"}};
    for (int i = 0; i < 2; ++i) {
        auto r = client->Post("/gifts", form);
        // The line break in the reason goes out as it is, so a reason may take several lines and
        // the --- line marks the end.
        EXPECT_EQ(r->body, "done\n-1\n500\nline one\nline two\n---\n");
    }
    EXPECT_EQ(client->Post("/gifts", form)->body, "none\n");
    // An unknown code gets the same answer as a used-up one.
    EXPECT_EQ(client->Post("/gifts", httplib::Params{{"email", "999"}})->body, "none\n");
    EXPECT_EQ(storage->usesLeft("1234#"), 0);
}

TEST_F(Backend, BadRequestsGetClearErrorsAndChangeNothing) {
    struct Case {
        const char* what;
        const char* path;
        std::string body;
        const char* type;
        int status;
        const char* errorHas;
    };
    // The oversized body is 5000 bytes against the limit of 4096, and the long gift code has 65
    // characters. The status tells the kinds of refusal apart: 400 for bad content, 413 for size,
    // 415 for the wrong content type, 404 for an unknown path.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = client->Post(c.path, c.body, c.type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        json j = json::parse(r->body, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << r->body;
        EXPECT_NE(j.value("error", "").find(c.errorHas), std::string::npos) << r->body;
    }
    // Looking up without creating shows that the refused logins for x left no account behind.
    EXPECT_EQ(storage->login("x", false), std::nullopt);
    // One log line per request (written just after the answer went out).
    for (int i = 0; i < 200 && loggedCount() < std::size(cases); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop waits up to 200 times 10 ms, about 2 seconds, for late lines; equality also fails
    // when too many have arrived.
    EXPECT_EQ(loggedCount(), std::size(cases));
}

TEST_F(Backend, ParameterisedStorageKeepsHostileTextAsText) {
    const std::string nasty = "x'); DROP TABLE players; --";
    // dump escapes the text for JSON, so the quote and the semicolon reach the server as ordinary
    // characters of the id.
    auto r = postJson("/client/login", json{{"title_id", "T"}, {"custom_id", nasty}, {"create_account", true}}.dump());
    ASSERT_EQ(r->status, 200);
    EXPECT_TRUE(storage->login(nasty, false).has_value());
    EXPECT_EQ(client->Post("/gifts", httplib::Params{{"email", "' OR 1=1 --"}})->body, "none\n");
}
