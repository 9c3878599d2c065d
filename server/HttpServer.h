#pragma once
// The HTTP server the back-end listens with: httplib's request handling, with
// connections served under limits a client cannot stretch. Each connection
// has a worker of its own (so a slow client delays nobody else), up to a cap
// in all and per client address; a request's head and body must arrive within
// one deadline; an idle keep-alive connection is closed after a few seconds.
// With a certificate and key it speaks TLS (OpenSSL).
#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace server {

struct ConnectionLimits final {
    int maxConnections = 1024;
    // Connections at once from one address; the machine's own addresses are
    // not capped (a proxy in front, or a health check beside it).
    int maxPerAddress = 64;
    int requestSeconds = 10;  // the whole head and body of one request
    int keepAliveSeconds = 5; // waiting for the next request on a connection
    int keepAliveRequests = 1000;
};

class GuardedServer final : public httplib::Server {
public:
    explicit GuardedServer(ConnectionLimits limits);
    ~GuardedServer() override;
    GuardedServer(const GuardedServer&) = delete;
    GuardedServer& operator=(const GuardedServer&) = delete;
    // Loads a PEM certificate (chain) and key: connections speak TLS from now
    // on. Empty when it worked, else why not.
    [[nodiscard]] std::string useTls(const std::string& certFile, const std::string& keyFile);

private:
    bool process_and_close_socket(socket_t sock) override;
    bool admit(const std::string& address);
    void release(const std::string& address);

    ConnectionLimits m_limits;
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_perAddress;
    int m_open = 0;
    struct Tls;
    std::unique_ptr<Tls> m_tls;
};

} // namespace server
