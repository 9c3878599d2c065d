#pragma once
// The command line of bazarcheh-server.
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions final {
    std::string host = "127.0.0.1";
    int port = 8420;
    std::string dataDir = "server-data";
    std::optional<std::string> postgres;
    std::size_t maxBodyBytes = 64 * 1024;
    int threads = 0; // 0: the library's default
    bool help = false;
    bool quiet = false; // no request log lines
    // "admin" and its words, when the command is an admin command.
    std::vector<std::string> admin;
};

struct ServerParse final {
    ServerOptions options;
    std::string error; // empty when the command line is good
};

[[nodiscard]] ServerParse parseServerOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string serverUsage();

} // namespace server
