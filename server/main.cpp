// bazarcheh-server: the game's reference back-end (see docs/server.md).
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "server/Admin.h"
#include "server/HttpServer.h"
#include "server/PgStorage.h"
#include "server/Routes.h"
#include "server/ServerOptions.h"
#include "server/SqliteStorage.h"

namespace {
// The server that onSignal stops. A signal handler takes no argument of ours, so the pointer has
// to be global; it is null except around the listening call in main.
server::GuardedServer* g_server = nullptr;

// The HTTP library listens with a queue of 5 pending connections; many
// clients connecting at once then lose connections. Listening again on the
// same socket widens the queue (the socket is found by its port).
void widenBacklog(int port) {
    // Descriptors 0 to 2 are the standard streams, so the search starts at 3.
    for (int fd = 3; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t len = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || listening == 0) continue;
        sockaddr_storage addr{};
        socklen_t alen = sizeof addr;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &alen) != 0) continue;
        // Stays -1 for a socket that is neither IPv4 nor IPv6, which then matches no port.
        int p = -1;
        if (addr.ss_family == AF_INET) p = ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
        if (addr.ss_family == AF_INET6) p = ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
        if (p == port) (void)::listen(fd, SOMAXCONN);
    }
}
void onSignal(int) {
    if (g_server != nullptr) g_server->stop();
}
} // namespace

int main(int argc, char** argv) {
    // The program name is left out, and the environment is passed in as a function, so the parser
    // gets both its sources from here.
    const server::ServerParse parsed = server::parseServerOptions({argv + 1, argv + argc}, [](const char* n) { return std::getenv(n); });
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "bazarcheh-server: %s\n", parsed.error.c_str());
        return 2;
    }
    const server::ServerOptions& o = parsed.options;
    if (o.help) {
        std::cout << server::serverUsage();
        return 0;
    }
    if (o.version) {
        std::cout << "bazarcheh-server " << server::serverVersion() << "\n";
        return 0;
    }
    // Declared before the HTTP server, so it is destroyed after it; the routes are given a
    // reference to this store.
    std::unique_ptr<server::Storage> storage;
    try {
        if (o.postgres) {
            storage = std::make_unique<server::PgStorage>(*o.postgres);
        } else {
            std::error_code ec;
            std::filesystem::create_directories(o.dataDir, ec);
            // An existing folder is no error here; ec is set only when the folder cannot be made.
            if (ec) throw std::runtime_error("cannot make the data folder " + o.dataDir + ": " + ec.message());
            storage = std::make_unique<server::SqliteStorage>(std::filesystem::path(o.dataDir) / "backend.sqlite");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bazarcheh-server: %s\n", e.what());
        return 1;
    }

    // An admin command works on the opened store and ends the process, so no port is bound.
    if (!o.admin.empty()) {
        try {
            const server::AdminResult r = server::runAdmin(*storage, o.admin);
            (r.exitCode == 0 ? std::cout : std::cerr) << r.output << "\n";
            return r.exitCode;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bazarcheh-server: admin: %s\n", e.what());
            return 1;
        }
    }

    server::ConnectionLimits limits;
    limits.maxConnections = o.maxConnections;
    limits.maxPerAddress = o.maxPerAddress;
    limits.requestSeconds = o.requestSeconds;
    server::GuardedServer http(limits);
    if (!o.tlsCert.empty()) {
        // useTls answers with the reason for a failure; an empty string means it worked.
        if (std::string why = http.useTls(o.tlsCert, o.tlsKey); !why.empty()) {
            std::fprintf(stderr, "bazarcheh-server: %s\n", why.c_str());
            return 1;
        }
    }
    server::RouteSettings settings;
    settings.maxBodyBytes = o.maxBodyBytes;
    settings.logRequests = !o.quiet;
    settings.titleId = o.titleId;
    settings.giftRatePerMinute = o.giftRate;
    // Widened before the multiplication, so the product is computed as long long: 24 hours give
    // 86400 seconds.
    settings.ticketSeconds = static_cast<long long>(o.ticketHours) * 3600;
    settings.corsOrigin = o.corsOrigin;
    try {
        // Made now, not at the first login: a store that cannot keep it fails the start.
        (void)storage->sessionSecret();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bazarcheh-server: %s\n", e.what());
        return 1;
    }
    server::installRoutes(http, *storage, settings);

    int port = o.port;
    // Port 0 lets the system choose. The chosen number is kept in port, because widenBacklog and
    // the printed line need the real one.
    if (port == 0) {
        port = http.bind_to_any_port(o.host);
    } else if (!http.bind_to_port(o.host, port)) {
        port = -1;
    }
    if (port < 0) {
        std::fprintf(stderr, "bazarcheh-server: cannot listen on %s:%d\n", o.host.c_str(), o.port);
        return 1;
    }
    widenBacklog(port);
    std::printf("listening on %s:%d\n", o.host.c_str(), port);
    // Output to a pipe is buffered in blocks, so without the flush a program waiting for this line
    // would not see it while the server runs.
    std::fflush(stdout);
    // Set before the handlers are installed, so a signal that reaches onSignal finds the server.
    g_server = &http;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Writing to a connection the client has closed raises SIGPIPE, which would end the process by
    // default; ignored, the write just fails.
    std::signal(SIGPIPE, SIG_IGN);
    // Blocks until the server stops, which onSignal brings about.
    http.listen_after_bind();
    // Cleared before http is destroyed on return, so a late signal does not reach a dead object.
    g_server = nullptr;
    return 0;
}
