#pragma once
// The command line of bazarcheh-server.
#include <functional>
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
    int threads = 0; // accepted for old command lines; connections have workers of their own now
    std::string titleId;
    int giftRate = 30;
    int ticketHours = 24;
    std::string corsOrigin;
    std::string tlsCert;
    std::string tlsKey;
    int maxConnections = 1024;
    int maxPerAddress = 64;
    int requestSeconds = 10;
    bool version = false;
    bool help = false;
    bool quiet = false; // no request log lines
    // "admin" and its words, when the command is an admin command.
    std::vector<std::string> admin;
};

struct ServerParse final {
    ServerOptions options;
    std::string error; // empty when the command line is good
};

// `env` gives the BAZARCHEH_* variables (each flag's upper-case name:
// --gift-rate is BAZARCHEH_GIFT_RATE); a flag on the command line wins.
[[nodiscard]] ServerParse parseServerOptions(const std::vector<std::string>& args,
                                             const std::function<const char*(const char*)>& env = {});
[[nodiscard]] std::string serverUsage();

} // namespace server
