#pragma once
// A throw-away PostgreSQL cluster in a temporary folder (initdb and pg_ctl of
// the Debian package), reachable only through a Unix socket in that folder,
// stopped and removed with the object. Run as root, the cluster belongs to
// the "postgres" user (PostgreSQL refuses to run as root).
//
// Many test processes make their own clusters at once on a loaded machine, so
// a start that fails is tried again in a new folder on another port (the port
// names the socket and keys the shared memory), with a generous wait; the
// reason of the last failure, with the end of its log, is kept in `why`.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class PgCluster final {
public:
    PgCluster() {
        m_bin = findBin();
        if (m_bin.empty()) {
            why = "PostgreSQL's initdb is not installed (Debian package postgresql; tools/deps.sh installs it)";
            return;
        }
        m_as = getuid() == 0 ? "runuser -u postgres -- " : "";
        for (int attempt = 0; attempt < kAttempts && !m_started; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(attempt));
            start(attempt);
        }
    }
    ~PgCluster() { stopAndRemove(); }
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // initdb is there: a cluster that did not start is then a failure, not a reason to skip.
    [[nodiscard]] bool installed() const { return !m_bin.empty(); }
    [[nodiscard]] bool ok() const { return m_started; }

    std::string url; // a libpq connection string
    std::string why; // when !ok()

private:
    static constexpr int kAttempts = 3;

    void start(int attempt) {
        stopAndRemove();
        std::string pattern = (std::filesystem::temp_directory_path() / "pg-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            why = "mkdtemp failed in " + std::filesystem::temp_directory_path().string();
            return;
        }
        m_dir = pattern;
        if (!m_as.empty() && std::system(("chown postgres " + m_dir).c_str()) != 0) {
            why = "cannot hand " + m_dir + " to the postgres user";
            return;
        }
        const std::string what = " (attempt " + std::to_string(attempt + 1) + " of " + std::to_string(kAttempts) + ")";
        if (std::system((m_as + m_bin + "/initdb -D " + m_dir + "/data -A trust -U bench --no-sync >" + m_dir + "/initdb.log 2>&1")
                            .c_str()) != 0) {
            why = "initdb failed" + what + ": " + tail(m_dir + "/initdb.log");
            return;
        }
        const int port = 20000 + static_cast<int>((static_cast<unsigned>(getpid()) * 7919u + static_cast<unsigned>(attempt) * 104729u) % 40000u);
        const std::string opts = "-k " + m_dir + " -p " + std::to_string(port) +
                                 " -c listen_addresses='' -c fsync=off -c max_connections=300 -c shared_buffers=32MB";
        m_ctl = m_bin + "/pg_ctl";
        if (std::system((m_as + m_ctl + " -D " + m_dir + "/data -o \"" + opts + "\" -l " + m_dir + "/log -t 120 -w start >" + m_dir +
                         "/start.log 2>&1")
                            .c_str()) != 0) {
            why = "pg_ctl start failed" + what + ": " + tail(m_dir + "/start.log") + " | " + tail(m_dir + "/log");
            // It may be up after all, past the wait: stop it with the folder.
            m_started = true;
            stopAndRemove();
            return;
        }
        m_started = true;
        url = "host=" + m_dir + " port=" + std::to_string(port) + " dbname=postgres user=bench";
        why.clear();
    }

    void stopAndRemove() {
        if (m_started) (void)std::system((m_as + m_ctl + " -D " + m_dir + "/data -m immediate -w stop >/dev/null 2>&1").c_str());
        m_started = false;
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
            m_dir.clear();
        }
    }

    // The last few lines of a log, on one line.
    static std::string tail(const std::string& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) lines.push_back(l);
        std::string out;
        for (size_t i = lines.size() > 4 ? lines.size() - 4 : 0; i < lines.size(); ++i) out += (out.empty() ? "" : " / ") + lines[i];
        return out.empty() ? "(no log)" : out;
    }

    static std::string findBin() {
        std::error_code ec;
        for (const char* v : {"17", "16", "15", "14", "13"}) {
            const std::string b = std::string("/usr/lib/postgresql/") + v + "/bin";
            if (std::filesystem::exists(b + "/initdb", ec)) return b;
        }
        return {};
    }
    std::string m_bin;
    std::string m_dir;
    std::string m_as;
    std::string m_ctl;
    bool m_started = false;
};

} // namespace testsupport
