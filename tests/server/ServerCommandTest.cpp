// The executable: admin commands while a server runs on the same data folder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/game/online/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace {

// Runs a shell command and returns its standard output and error as one text, so that checks can
// match messages from either. The exit code goes to `rc`.
std::string run(const std::string& cmd, int& rc) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p) != nullptr) out += buf.data();
    // Read to the end before pclose, which waits for the command: a command blocked on a full pipe
    // would never exit.
    rc = WEXITSTATUS(pclose(p));
    return out;
}

// The server as a child process on a free port.
class ServerProcess final {
public:
    // Returns once the child has printed its first line, so the port is known by then. If that
    // line is missing or has another form, `port` stays 0 and the test's ASSERT_GT reports it.
    explicit ServerProcess(const std::string& dataDir) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            execl(SERVER_EXE, SERVER_EXE, "--port", "0", "--gift-rate", "0", "--data", dataDir.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails; it ends the child at once, without running the rest
            // of the test in a second process.
            _exit(127);
        }
        close(fds[1]);
        out = fdopen(fds[0], "r");
        char line[256] = {};
        if (fgets(line, sizeof line, out) != nullptr) {
            const std::string s = line;
            const auto colon = s.rfind(':');
            // rfind with position 0 is a prefix test. Both conditions hold before stoi runs, so
            // another kind of first line is not parsed as a number.
            if (s.rfind("listening on ", 0) == 0 && colon != std::string::npos) port = std::stoi(s.substr(colon + 1));
        }
    }
    // The child is reaped before the pipe is closed, so it can still write while it shuts down.
    ~ServerProcess() {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        fclose(out);
    }
    pid_t pid = -1;
    int port = 0;
    FILE* out = nullptr;
};

} // namespace

TEST(ServerCommand, AdminChangesReachARunningServer) {
    // Declared before the server, so it is destroyed after it: the process has ended by the time
    // its data folder is removed.
    testsupport::TempDir dir;
    const std::string data = dir.path().string();
    ServerProcess server(data);
    ASSERT_GT(server.port, 0);
    httplib::Client c("127.0.0.1", server.port);

    int rc = 0;
    run(std::string(SERVER_EXE) + " --data " + data + " admin set-title-data DiscountPrice 0.8", rc);
    EXPECT_EQ(rc, 0);
    run(std::string(SERVER_EXE) + " --data " + data + " admin add-gift-code 55 1 -1 300 'happy new year'", rc);
    EXPECT_EQ(rc, 0);
    auto td = c.Post("/client/title-data", R"({"title_id":"T"})", "application/json");
    ASSERT_TRUE(td);
    EXPECT_NE(td->body.find("\"DiscountPrice\":\"0.8\""), std::string::npos) << td->body;
    const std::string a = online_test::ticketFor(c, "cmd-a"), b = online_test::ticketFor(c, "cmd-b");
    // The request id "a1" is sent so that it can be found again in the list of redemptions below.
    EXPECT_EQ(c.Post("/gifts", httplib::Params{{"email", "55"}, {"ticket", a}, {"request", "a1"}})->body,
              "done\n-1\n300\nhappy new year\n---\n");
    EXPECT_EQ(c.Post("/gifts", httplib::Params{{"email", "55"}, {"ticket", b}})->body, "none\n");
    EXPECT_EQ(run(std::string(SERVER_EXE) + " --data " + data + " admin gift-code-uses 55", rc), "0\n");
    const std::string who = run(std::string(SERVER_EXE) + " --data " + data + " admin gift-code-redemptions 55", rc);
    EXPECT_EQ(rc, 0);
    // The tabs on both sides make sure that a1 is a whole column and not part of another value.
    EXPECT_NE(who.find("\ta1\t"), std::string::npos) << who;
    // The columns are separated by tabs and spaces in the reason are written as \x20. The 0 is the
    // uses left after the one redemption.
    EXPECT_NE(run(std::string(SERVER_EXE) + " --data " + data + " admin list-gift-codes", rc).find("55\t0\t-1\t300\thappy\\x20new\\x20year"),
              std::string::npos);
    // A rotated secret: the running server refuses the tickets signed before
    // once it reads the secret again (every few seconds).
    run(std::string(SERVER_EXE) + " --data " + data + " admin rotate-secret", rc);
    EXPECT_EQ(rc, 0);
    int status = 0;
    // Polls for at least 150 * 100 ms = 15 s before giving up, and ends at the first 401.
    // Repeating the request changes nothing, as the code has no uses left.
    for (int i = 0; i < 150 && status != 401; ++i) {
        status = c.Post("/gifts", httplib::Params{{"email", "55"}, {"ticket", b}})->status;
        if (status != 401) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 401);
    // The same player with a new ticket is accepted, so the refusal concerns the old signature and
    // not the player.
    EXPECT_EQ(c.Post("/gifts", httplib::Params{{"email", "55"}, {"ticket", online_test::ticketFor(c, "cmd-b")}})->status, 200);
    EXPECT_EQ(run(std::string(SERVER_EXE) + " --data " + data + " admin schema-version", rc), "3\n");
    // The backup is taken while the server still has the data folder in use.
    run(std::string(SERVER_EXE) + " --data " + data + " admin backup " + data + "/copy.sqlite", rc);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(std::filesystem::exists(data + "/copy.sqlite"));
}

TEST(ServerCommand, BadCommandLinesSayWhatIsWrong) {
    testsupport::TempDir dir;
    const std::string exe = std::string(SERVER_EXE) + " --data " + dir.path().string();
    struct Case {
        std::string args;
        int rc;
        const char* has;
    };
    // Exit code 2 stands for a command line that is wrong in itself, 1 for a well-formed one that
    // fails when carried out, such as an unreadable certificate, and 0 for success. The arguments
    // begin with a space because they are appended to the command.
    const Case cases[] = {
        {" --port 99999", 2, "--port wants"},
        {" --frobnicate", 2, "unknown argument"},
        {" admin add-gift-code 1 many -1 5 r", 2, "USES must be"},
        {" admin set-title-data onlykey", 2, "usage: admin set-title-data"},
        {" admin explode", 2, "unknown admin command"},
        {" --gift-rate -1", 2, "--gift-rate wants"},
        {" --tls-cert only.pem", 2, "go together"},
        {" --tls-cert /nonexistent.pem --tls-key /nonexistent.key", 1, "cannot read the certificate"},
        {" --version", 0, "bazarcheh-server 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        int rc = 0;
        const std::string out = run(exe + c.args, rc);
        EXPECT_EQ(rc, c.rc);
        // Only a part of the message is matched, so the rest of its wording may change.
        EXPECT_NE(out.find(c.has), std::string::npos) << out;
    }
}
