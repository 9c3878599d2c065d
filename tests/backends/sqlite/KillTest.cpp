// A process killed at any moment must lose no acknowledged write: a child
// writes in sequence and acknowledges each write on a pipe once the store has
// it in its file or its journal, the test SIGKILLs it at a random moment and
// checks the reopened store holds every acknowledged value (the one write in
// flight may or may not have landed). In some trials another connection holds
// the write lock for part or all of the child's run, so writes wait in the
// journal, and kills land while it is written and while it is drained. Every
// fifth write is a unit of several keys: the reopened store holds all of it or
// none.
#include "KillPlan.h"
#include "RawDb.h"
#include "tests/support/TempDir.h"
#include "backends/sqlite/PrefsJournal.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using State = std::map<std::string, eng::PrefValue>;

constexpr int trials = 200;
constexpr int trialsPerFolder = 25; // a new store now and then, so kills also land while one is created

class Child final {
public:
    Child(const fs::path& file, uint32_t trial) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string exe = PREFS_KILL_CHILD, path = file.string(), trialArg = std::to_string(trial);
        char* argv[] = {exe.data(), path.data(), trialArg.data(), nullptr};
        const int rc = posix_spawn(&m_pid, exe.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        m_out = fds[0];
        if (rc != 0) throw std::runtime_error("can't start " + exe);
    }
    ~Child() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        ::close(m_out);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads what the child printed until `until` or until it closed its end; false once closed.
    bool pump(Clock::time_point until) {
        while (!m_closed) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd p{m_out, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(left, 0)));
            if (ready == 0) return true;
            if (ready < 0) continue;
            char buf[4096];
            const ssize_t n = ::read(m_out, buf, sizeof buf);
            if (n <= 0) m_closed = true;
            else m_text.append(buf, static_cast<std::size_t>(n));
        }
        return false;
    }
    [[nodiscard]] bool printedALine() const { return m_text.find('\n') != std::string::npos; }

    // Kills it, reads the rest and returns how it ended.
    int killAndReap() {
        ::kill(m_pid, SIGKILL);
        pump(Clock::time_point::max());
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }
    [[nodiscard]] const std::string& text() const { return m_text; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    bool m_closed = false;
    std::string m_text;
};

struct Acks final {
    bool ready = false;
    uint64_t count = 0;       // writes 0..count-1 returned
    uint64_t checkpoints = 0; // background checkpoints the child had finished by its last acknowledgement
    std::string problem;
};

Acks parse(const std::string& text) {
    Acks a;
    std::size_t pos = 0;
    for (std::size_t nl; (nl = text.find('\n', pos)) != std::string::npos; pos = nl + 1) {
        const std::string line = text.substr(pos, nl - pos);
        if (!a.ready) {
            if (line != "ready") a.problem = "the child started with \"" + line + "\"";
            a.ready = true;
        } else if (line.rfind(std::to_string(a.count) + " ", 0) != 0) {
            a.problem = "acknowledgement \"" + line + "\" out of sequence";
        } else {
            a.checkpoints = std::strtoull(line.c_str() + line.find(' '), nullptr, 10);
            ++a.count;
        }
    }
    return a;
}

State readAll(eng::IPrefsStore& store) {
    State s;
    for (auto& e : store.entries()) s.emplace(std::move(e.key), std::move(e.value));
    return s;
}

std::optional<eng::PrefValue> at(const State& s, const std::string& key) {
    auto it = s.find(key);
    return it == s.end() ? std::nullopt : std::optional(it->second);
}

bool hasKeptCopies(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

TEST(KillTest, AProcessKilledAtAnyMomentLosesNoAcknowledgedWrite) {
    uint64_t seed = 20240611;
    if (const char* s = std::getenv("PREFS_KILL_SEED")) seed = std::strtoull(s, nullptr, 10);
    eng::Random::seed(seed);

    uint64_t acknowledged = 0, lost = 0, inFlightLanded = 0, earlyKills = 0, completedRuns = 0, checkpoints = 0,
             lockedTrials = 0, journalsFound = 0, brokenUnits = 0;
    std::unique_ptr<testsupport::TempDir> dir;
    State model;
    for (uint32_t trial = 0; trial < trials; ++trial) {
        if (trial % trialsPerFolder == 0) {
            dir = std::make_unique<testsupport::TempDir>();
            model.clear();
        }
        const fs::path file = *dir / "prefs.sqlite";
        SCOPED_TRACE("trial " + std::to_string(trial) + ", seed " + std::to_string(seed));

        // Most kills land among the writes; some while the child starts up and opens (or creates) the store.
        const bool early = trial % trialsPerFolder == 0 || eng::Random::Range(0, 8) == 0;
        // The store must exist for a lock to be taken on it (making one needs the lock).
        const bool locked = !early && fs::exists(file) && eng::Random::Range(0, 4) == 0;
        const auto delay = std::chrono::microseconds(early    ? eng::Random::Range(0, 6'000)
                                                     : locked ? eng::Random::Range(0, 300'000)
                                                              : eng::Random::Range(0, 25'000));
        std::unique_ptr<prefs_test::RawDb> lockHolder;
        if (locked) {
            lockHolder = std::make_unique<prefs_test::RawDb>(file);
            lockHolder->exec("BEGIN IMMEDIATE");
        }
        const bool releaseMidway = locked && eng::Random::Range(0, 2) == 0;
        Child child(file, trial);
        auto from = Clock::now();
        if (!early) {
            const auto giveUp = from + std::chrono::seconds(30);
            while (!child.printedALine() && child.pump(std::min(giveUp, Clock::now() + std::chrono::milliseconds(5))) &&
                   Clock::now() < giveUp) {
            }
            from = Clock::now();
        }
        if (releaseMidway) {
            child.pump(from + delay / 2);
            lockHolder.reset();
        }
        child.pump(from + delay);
        const int status = child.killAndReap();
        lockHolder.reset();
        lockedTrials += locked ? 1 : 0;
        earlyKills += early ? 1 : 0;

        const bool completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        completedRuns += completed ? 1 : 0;
        ASSERT_TRUE(completed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            << "the child failed by itself (status " << status << ")";
        const Acks acks = parse(child.text());
        ASSERT_TRUE(acks.problem.empty()) << acks.problem;
        acknowledged += acks.count;
        checkpoints += acks.checkpoints;

        State expected = model;
        for (uint64_t i = 0; i < acks.count; ++i) {
            const auto w = prefs_kill::writeFor(trial, i);
            if (w.unit) {
                for (int k = 0; k < prefs_kill::unitKeys; ++k) expected.insert_or_assign(prefs_kill::unitKey(k), *w.value);
            } else if (w.value) {
                expected.insert_or_assign(w.key, *w.value);
            } else {
                expected.erase(w.key);
            }
        }
        std::optional<prefs_kill::Write> inFlight;
        if (acks.ready && !completed) inFlight = prefs_kill::writeFor(trial, acks.count);

        journalsFound += fs::exists(eng::journalPathFor(file)) ? 1 : 0;
        if (fs::exists(file)) {
            prefs_test::RawDb raw(file);
            ASSERT_EQ(raw.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        }
        auto r = eng::SqlitePrefsStore::open(file);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_FALSE(r.damagedCopy.has_value()) << "a killed store must never look damaged";
        ASSERT_FALSE(hasKeptCopies(dir->path()));
        const State actual = readAll(*r.store);

        std::vector<std::string> keys;
        for (const auto& [k, v] : expected) keys.push_back(k);
        for (const auto& [k, v] : actual) keys.push_back(k);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const auto& key : keys) {
            const auto want = at(expected, key);
            const auto got = at(actual, key);
            if (want == got) continue;
            const bool inFlightKey = inFlight && (inFlight->unit ? key.rfind("unit ", 0) == 0 : inFlight->key == key);
            if (inFlightKey && got == inFlight->value) {
                ++inFlightLanded;
                continue;
            }
            ++lost;
            ADD_FAILURE() << "\"" << key << "\" does not hold its last acknowledged value (after " << acks.count
                          << " acknowledged writes)";
        }
        // A unit killed half-way would leave its keys apart.
        const auto first = at(actual, prefs_kill::unitKey(0));
        for (int k = 1; k < prefs_kill::unitKeys; ++k) {
            if (at(actual, prefs_kill::unitKey(k)) == first) continue;
            ++brokenUnits;
            ADD_FAILURE() << "\"" << prefs_kill::unitKey(k) << "\" differs from \"" << prefs_kill::unitKey(0)
                          << "\": a unit was stored in part";
        }
        model = actual;
    }

    RecordProperty("trials", trials);
    RecordProperty("acknowledged_writes", static_cast<int>(acknowledged));
    RecordProperty("lost_writes", static_cast<int>(lost));
    const auto u = [](uint64_t v) { return static_cast<unsigned long long>(v); };
    std::printf("kill test: seed %llu, %d trials (%llu killed early, %llu ran to the end, %llu with the write lock held "
                "elsewhere, %llu left a journal), %llu acknowledged writes, %llu lost, %llu in-flight writes found "
                "stored, %llu background checkpoints in the children\n",
                u(seed), trials, u(earlyKills), u(completedRuns), u(lockedTrials), u(journalsFound), u(acknowledged),
                u(lost), u(inFlightLanded), u(checkpoints));
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(brokenUnits, 0u);
}

} // namespace
