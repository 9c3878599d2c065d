#pragma once
// The reference back-end as a child process on a free loopback port, for as
// long as the object lives; and its admin command.
#include <array>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace online_test {

// Error output is merged into the text. The output is read to its end before pclose, so a
// talkative command cannot stall on a full pipe. Returns the command's exit code.
inline int runCommand(const std::string& cmd, std::string* out = nullptr) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    std::array<char, 512> buf{};
    std::string text;
    while (fgets(buf.data(), buf.size(), p) != nullptr) text += buf.data();
    if (out != nullptr) *out = text;
    return WEXITSTATUS(pclose(p));
}

// The session ticket of a login (a new account for `customId`), empty when the login failed.
inline std::string ticketFor(httplib::Client& c, const std::string& customId) {
    auto r = c.Post("/client/login", nlohmann::json{{"title_id", "T1"}, {"custom_id", customId}, {"create_account", true}}.dump(),
                    "application/json");
    if (!r || r->status != 200) return {};
    auto j = nlohmann::json::parse(r->body, nullptr, false);
    return j.is_object() && j.contains("session_ticket") ? j["session_ticket"].get<std::string>() : std::string();
}

class ServerProcess final {
public:
    // On a data folder, or on PostgreSQL when `postgres` (a libpq connection string) is given.
    // `extra` are more options of the server.
    ServerProcess(std::string exe, std::string dataDir, std::string postgres = {}, std::vector<std::string> extra = {})
        : m_exe(std::move(exe)), m_data(std::move(dataDir)), m_pg(std::move(postgres)) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            std::vector<std::string> words{m_exe, "--port", "0", "--quiet"};
            if (m_pg.empty()) words.insert(words.end(), {"--data", m_data});
            else words.insert(words.end(), {"--postgres", m_pg});
            words.insert(words.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (std::string& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            execv(m_exe.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        m_out = fdopen(fds[0], "r");
        char line[256] = {};
        if (fgets(line, sizeof line, m_out) != nullptr) {
            const std::string s = line;
            const auto colon = s.rfind(':');
            if (s.rfind("listening on ", 0) == 0 && colon != std::string::npos) port = std::stoi(s.substr(colon + 1));
        }
    }
    ~ServerProcess() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        if (m_out != nullptr) fclose(m_out);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    // The words go to the shell as they are, so the caller quotes arguments that contain spaces.
    int admin(const std::string& words) const {
        const std::string where = m_pg.empty() ? " --data " + m_data : " --postgres '" + m_pg + "'";
        return runCommand(m_exe + where + " admin " + words);
    }

    pid_t pid = -1;
    int port = 0;

private:
    std::string m_exe;
    std::string m_data;
    std::string m_pg;
    // Stays open as long as the server runs, since closing the read end would make later writes to
    // its standard output fail.
    FILE* m_out = nullptr;
};

} // namespace online_test
