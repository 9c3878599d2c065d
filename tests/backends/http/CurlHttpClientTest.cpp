// The libcurl client against a small loopback server run by the test.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "backends/http/CurlHttpClient.h"

namespace {

// Runs the libcurl client against an HTTP server living in the test process, covering answers,
// form encoding, limits, failures, destruction and the mode that waits inside poll. The server
// listens on a thread of its own, while the client hands its answers over only when the test's
// thread calls poll. Most requests therefore go through await, which starts one and polls until
// its callback has stored the result. Where a test declares both, the server comes before the
// client, so it outlives the client and its requests.
class LoopbackServer final {
public:
    LoopbackServer() {
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("12345", "text/plain"); });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(4096, 'x'), "text/plain"); });
        // Sleeps well past the 300 ms limit set in the timeout test, and long enough for a client
        // to be destroyed while its request is still open.
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("email"), "text/plain");
        });
        // Binding comes before the thread starts, so the port is already known and written when
        // url() is first used. The system picks a free one, which keeps tests running side by side
        // from colliding.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the loop runs would be lost and join() would wait forever.
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        // stop() makes listen_after_bind return, which lets join() finish. Destroying a thread
        // that is still joinable would terminate the program.
        server.stop();
        thread.join();
    }
    [[nodiscard]] std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// Drains the client the way the frame does until the callback ran (bounded).
eng::HttpResult await(eng::CurlHttpClient& client, const std::function<void(eng::HttpCallback)>& start) {
    eng::HttpResult got;
    bool done = false;
    start([&](const eng::HttpResult& r) {
        got = r;
        done = true;
    });
    // Gives up after 1000 rounds of 10 ms, about ten seconds, so a lost answer fails the test
    // instead of hanging it.
    for (int i = 0; i < 1000 && !done; ++i) {
        client.poll();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
    // compile in a function that returns a result.
    EXPECT_TRUE(done) << "no answer";
    return got;
}

} // namespace

TEST(CurlHttpClient, AnswersAndErrorsComeBackOnlyThroughPoll) {
    LoopbackServer server;
    eng::CurlHttpClient client;

    struct Case {
        const char* path;
        bool ok;
        int status;
        const char* body;
        const char* errorHas;
    };
    const Case cases[] = {
        {"/text", true, 200, "12345", ""},
        {"/missing", false, 404, "", "Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        eng::HttpResult r = await(client, [&](eng::HttpCallback cb) { client.get(server.url(c.path), std::move(cb)); });
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        // The body is compared for successful answers only, so the test leaves open what a 404
        // carries.
        if (c.ok) {
            EXPECT_EQ(r.body, c.body);
        }
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
    }

    // Nothing runs inside send: the callback waits for the main thread.
    bool ran = false;
    client.get(server.url("/text"), [&](const eng::HttpResult&) { ran = true; });
    // Long enough for a loopback answer to arrive, so a callback that has not run is being held
    // for poll and is not merely late. The request still counts as pending until it is delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(ran);
    EXPECT_EQ(client.pending(), 1u);
    for (int i = 0; i < 500 && !ran; ++i) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(client.pending(), 0u);
}

TEST(CurlHttpClient, FormPostEncodesTheFields) {
    LoopbackServer server;
    eng::CurlHttpClient client;
    // The value holds characters with a meaning in form data. Sent raw, the & would end the field
    // and the server would echo only "12*3#4 x"; the full text coming back shows it was encoded.
    eng::HttpResult r =
        await(client, [&](eng::HttpCallback cb) { client.postForm(server.url("/form"), {{"email", "12*3#4 x&y"}}, std::move(cb)); });
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "application/x-www-form-urlencoded|12*3#4 x&y");
}

TEST(CurlHttpClient, LimitsGiveErrorsNotHangs) {
    LoopbackServer server;
    eng::CurlHttpSettings s;
    // Each limit is set to be broken by one route: /slow needs 1500 ms against 300, and /big sends
    // 4096 bytes against 1000.
    s.totalTimeoutMs = 300;
    s.maxBodyBytes = 1000;
    eng::CurlHttpClient client(s);

    eng::HttpResult slow = await(client, [&](eng::HttpCallback cb) { client.get(server.url("/slow"), std::move(cb)); });
    EXPECT_FALSE(slow.ok);
    EXPECT_NE(slow.error.find("Timeout"), std::string::npos) << slow.error;

    eng::HttpResult big = await(client, [&](eng::HttpCallback cb) { client.get(server.url("/big"), std::move(cb)); });
    EXPECT_FALSE(big.ok);
    // The part received before the limit was hit must not be handed out as a body.
    EXPECT_TRUE(big.body.empty());
    EXPECT_NE(big.error.find("longer than 1000"), std::string::npos) << big.error;
}

TEST(CurlHttpClient, UnreachableHostsAndBadSchemesFail) {
    eng::CurlHttpClient client;
    // A port nobody listens on: bound but not listening, so connections are
    // refused and no other test's server can be given the port meanwhile.
    int freePort = 0;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), len), 0);
    // The address was bound with port 0, which asks the system to choose one; this reads back the
    // choice, in network byte order.
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    freePort = ntohs(a.sin_port);
    eng::HttpResult refused = await(client, [&](eng::HttpCallback cb) {
        client.get("http://127.0.0.1:" + std::to_string(freePort) + "/", std::move(cb));
    });
    // Closed only after the answer is in, since closing earlier would release the port during the
    // request.
    close(fd);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("Couldn't connect"), std::string::npos) << refused.error;

    // This file exists on ordinary Unix systems, so a client that followed file: addresses would
    // succeed here and return its text.
    eng::HttpResult file = await(client, [&](eng::HttpCallback cb) { client.get("file:///etc/passwd", std::move(cb)); });
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.body.empty());
}

TEST(CurlHttpClient, DestroyingWithRequestsInFlightDropsTheirCallbacks) {
    LoopbackServer server;
    bool ran = false;
    {
        // The inner block destroys the client right after sending, long before /slow answers,
        // while the server keeps running outside it.
        eng::CurlHttpClient client;
        client.get(server.url("/slow"), [&](const eng::HttpResult&) { ran = true; });
    }
    EXPECT_FALSE(ran);
}

TEST(CurlHttpClient, AwaitingInPollAnswersInTheNextPollEveryTime) {
    LoopbackServer server;
    eng::CurlHttpSettings s;
    s.awaitAnswersInPoll = true;
    eng::CurlHttpClient client(s);
    for (int i = 0; i < 20; ++i) {
        int answers = 0;
        // An expected outcome adds 1 and a wrong one 100, so only two correct answers make 2; a
        // missing answer leaves 1, and one wrong answer gives 101.
        client.get(server.url("/text"), [&](const eng::HttpResult& r) { answers += r.ok ? 1 : 100; });
        client.get(server.url("/missing"), [&](const eng::HttpResult& r) { answers += r.ok ? 100 : 1; });
        // A single poll with no sleep before it: both answers must be delivered by this call, in
        // all twenty rounds.
        client.poll();
        ASSERT_EQ(answers, 2) << "round " << i;
    }
}
