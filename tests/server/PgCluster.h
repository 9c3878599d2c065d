#pragma once
// A throw-away PostgreSQL cluster in a temporary folder (initdb and pg_ctl of
// the Debian package), reachable only through a Unix socket in that folder,
// stopped and removed with the object. Run as root, the cluster belongs to
// the "postgres" user (PostgreSQL refuses to run as root).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

class PgCluster final {
public:
    PgCluster() {
        const std::string bin = findBin();
        if (bin.empty()) {
            why = "PostgreSQL's initdb is not installed (Debian package postgresql; tools/deps.sh installs it)";
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "pg-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            why = "mkdtemp failed";
            return;
        }
        m_dir = pattern;
        m_as = getuid() == 0 ? "runuser -u postgres -- " : "";
        if (getuid() == 0 && std::system(("chown postgres " + m_dir).c_str()) != 0) {
            why = "cannot hand the folder to the postgres user";
            return;
        }
        m_ctl = bin + "/pg_ctl";
        if (std::system((m_as + bin + "/initdb -D " + m_dir + "/data -A trust -U bench --no-sync >" + m_dir + "/initdb.log 2>&1")
                            .c_str()) != 0) {
            why = "initdb failed (see " + m_dir + "/initdb.log)";
            return;
        }
        const std::string opts = "-k " + m_dir + " -c listen_addresses='' -c fsync=off -c max_connections=300";
        if (std::system((m_as + m_ctl + " -D " + m_dir + "/data -o \"" + opts + "\" -l " + m_dir + "/log -w start >/dev/null 2>&1")
                            .c_str()) != 0) {
            why = "pg_ctl start failed (see " + m_dir + "/log)";
            return;
        }
        m_started = true;
        url = "host=" + m_dir + " dbname=postgres user=bench";
    }
    ~PgCluster() {
        if (m_started) (void)std::system((m_as + m_ctl + " -D " + m_dir + "/data -m immediate -w stop >/dev/null 2>&1").c_str());
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    [[nodiscard]] bool ok() const { return m_started; }

    std::string url; // a libpq connection string
    std::string why; // when !ok()

private:
    static std::string findBin() {
        std::error_code ec;
        for (const char* v : {"17", "16", "15", "14", "13"}) {
            const std::string b = std::string("/usr/lib/postgresql/") + v + "/bin";
            if (std::filesystem::exists(b + "/initdb", ec)) return b;
        }
        return {};
    }
    std::string m_dir;
    std::string m_as;
    std::string m_ctl;
    bool m_started = false;
};

} // namespace testsupport
