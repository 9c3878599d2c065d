/*
 * Extends httplib's server with limits on connections, on time and on workers, and with TLS
 * through OpenSSL. A pool worker runs process_and_close_socket for one connection: admit counts it
 * in, the TLS handshake follows if a certificate is loaded, and then requests are served in a loop
 * over a DeadlineStream until a limit, an error or a stop ends it. The socket is closed and
 * release counts the connection out. The counts are shared by the workers under m_mutex, while a
 * stream belongs to a single connection.
 */
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <thread>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

std::string addressText(const sockaddr_storage& a, int* port) {
    // Large enough for either family. It starts zeroed, so an address of another family comes back
    // as an empty string, with the port left as it was.
    char buf[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&a);
        inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf);
        if (port != nullptr) *port = ntohs(in->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &in6->sin6_addr, buf, sizeof buf);
        if (port != nullptr) *port = ntohs(in6->sin6_port);
    }
    return buf;
}

std::string peerOf(int sock, int* port = nullptr) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    // A peer that is already gone has no address; such connections are all counted under the empty
    // string.
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&a), &len) != 0) return {};
    return addressText(a, port);
}

bool isLocal(const std::string& a) { return a.rfind("127.", 0) == 0 || a == "::1" || a.rfind("::ffff:127.", 0) == 0; }

int millisLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Gives poll a value from 0 to 60000: a deadline 90 seconds away yields 60000, one that has
    // passed yields 0. It must not go negative, because poll would then wait without end.
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

bool waitFor(int sock, short events, int ms) {
    pollfd p{sock, events, 0};
    int rc = 0;
    do {
        rc = ::poll(&p, 1, ms);
    } while (rc < 0 && errno == EINTR);
    // Also true when poll reports an error or a hang-up; the read or write that follows then meets
    // the failure itself.
    return rc > 0;
}

// A connection as httplib reads and writes it, where every read gives up at
// the request's deadline, however the bytes trickle in.
class DeadlineStream final : public httplib::Stream {
public:
    // Borrows the socket and the SSL object; process_and_close_socket frees both after the stream
    // is gone. A null `ssl` means plain HTTP.
    DeadlineStream(int sock, SSL* ssl) : m_sock(sock), m_ssl(ssl) {}
    // Needed before each request: the deadline starts out as the moment of construction, so a read
    // that has to fetch bytes before this call fails at once.
    void startRequest(int seconds) { m_deadline = Clock::now() + std::chrono::seconds(seconds); }
    // A read ran out of time or failed: what follows on the connection is no request to answer.
    [[nodiscard]] bool failed() const { return m_failed; }
    // Bytes may already be here, or decrypted inside OpenSSL, when a client sends its next request
    // early. poll sees neither, so waiting on the socket alone could miss a request that has
    // arrived.
    [[nodiscard]] bool buffered() const { return m_pos < m_len || (m_ssl != nullptr && SSL_pending(m_ssl) > 0); }

    bool is_readable() const override { return buffered() || waitFor(m_sock, POLLIN, millisLeft(m_deadline)); }
    bool is_writable() const override { return waitFor(m_sock, POLLOUT, 5000); }

    ssize_t read(char* ptr, size_t size) override {
        // The socket is read only once the buffer is used up, so many small reads cost one system
        // call. A read may return fewer bytes than asked for; 0 means the peer closed and -1 a
        // failure.
        if (m_pos >= m_len) {
            const ssize_t n = fill();
            if (n <= 0) return n;
        }
        const size_t take = std::min(size, m_len - m_pos);
        std::memcpy(ptr, m_buf + m_pos, take);
        m_pos += take;
        return static_cast<ssize_t>(take);
    }
    ssize_t write(const char* ptr, size_t size) override {
        size_t done = 0;
        // One limit of 5 seconds for the whole call, apart from the request's deadline: a slow
        // reader cannot hold the worker by taking a few bytes at a time.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (done < size) {
            if (m_ssl != nullptr) {
                // Chunks of at most 1 MiB keep the length within an int. After a "want" result
                // `done` has not moved, so the retry passes the same pointer and length, as
                // OpenSSL requires.
                const int n = SSL_write(m_ssl, ptr + done, static_cast<int>(std::min<size_t>(size - done, 1 << 20)));
                if (n > 0) {
                    done += static_cast<size_t>(n);
                    continue;
                }
                const int e = SSL_get_error(m_ssl, n);
                if ((e != SSL_ERROR_WANT_WRITE && e != SSL_ERROR_WANT_READ) ||
                    !waitFor(m_sock, e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, millisLeft(deadline)))
                    return -1;
                continue;
            }
            // MSG_DONTWAIT makes a full send buffer return EAGAIN, so the waiting is done in
            // waitFor under the deadline. MSG_NOSIGNAL turns a closed peer into an error; SIGPIPE
            // would by default end the process.
            const ssize_t n = ::send(m_sock, ptr + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!waitFor(m_sock, POLLOUT, millisLeft(deadline))) return -1;
            } else {
                return -1;
            }
        }
        return static_cast<ssize_t>(done);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = peerOf(m_sock, &port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        if (getsockname(m_sock, reinterpret_cast<sockaddr*>(&a), &len) == 0) ip = addressText(a, &port);
    }
    socket_t socket() const override { return m_sock; }

private:
    ssize_t fill() {
        // Emptied first, so that after a failure no old bytes are left to be handed out again.
        m_pos = m_len = 0;
        for (;;) {
            // However the bytes trickle in, the request ends at its deadline.
            if (Clock::now() >= m_deadline) return fault();
            if (m_ssl != nullptr) {
                const int n = SSL_read(m_ssl, m_buf, sizeof m_buf);
                // Sets m_len and returns it in one step; read depends on m_len being set whenever
                // the result is positive.
                if (n > 0) return static_cast<ssize_t>(m_len = static_cast<size_t>(n));
                const int e = SSL_get_error(m_ssl, n);
                // The peer ended the TLS session in an orderly way. Like a recv of 0, that is an
                // end and not a fault, so m_failed stays false.
                if (e == SSL_ERROR_ZERO_RETURN) return 0;
                if ((e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) ||
                    !waitFor(m_sock, e == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN, millisLeft(m_deadline)))
                    return fault();
                continue;
            }
            const ssize_t n = ::recv(m_sock, m_buf, sizeof m_buf, MSG_DONTWAIT);
            if (n >= 0) {
                m_len = static_cast<size_t>(n);
                return n;
            }
            if (errno == EINTR) continue;
            // EAGAIN only means that nothing has arrived yet; any other error ends the connection.
            if (errno != EAGAIN && errno != EWOULDBLOCK) return fault();
            if (!waitFor(m_sock, POLLIN, millisLeft(m_deadline))) return fault();
        }
    }
    ssize_t fault() {
        // Never cleared: once a read has failed, the place where the next request would begin is
        // unknown, and the serving loop gives the connection up.
        m_failed = true;
        return -1;
    }

    int m_sock;
    SSL* m_ssl;
    Clock::time_point m_deadline = Clock::now();
    char m_buf[4096];
    size_t m_pos = 0;
    size_t m_len = 0;
    bool m_failed = false;
};

// Workers made as connections need them, up to a cap; an idle one ends after
// a while. (httplib's own pool is fixed: its workers, all taken by slow
// clients, would leave every other connection waiting.)
class GrowingPool final : public httplib::TaskQueue {
public:
    explicit GrowingPool(int maxThreads) : m_max(maxThreads) {}
    ~GrowingPool() override { shutdown(); }
    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(m_mutex);
        m_jobs.push_back(std::move(fn));
        // A new thread is made only when no worker is idle and the cap allows it. At the cap the
        // job stays queued, and a worker finds it when its current job is done.
        if (m_idle == 0 && m_threads < m_max) {
            // Counted here under the lock, before the thread runs, so that the cap and shutdown
            // already include it.
            ++m_threads;
            std::thread([this] { work(); }).detach();
        } else {
            m_wake.notify_one();
        }
    }
    void shutdown() override {
        std::unique_lock lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
        // The threads are detached, so the count stands in for a join. Jobs still queued are run
        // first, as work looks at m_stop only when the queue is empty. A second call finds no
        // threads and returns at once.
        m_done.wait(lock, [this] { return m_threads == 0; });
    }

private:
    void work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_jobs.empty()) {
                if (m_stop) break;
                ++m_idle;
                const bool woke = m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_stop || !m_jobs.empty(); });
                --m_idle;
                // Thirty seconds passed with neither a job nor a stop, so this worker ends;
                // enqueue makes another when one is needed.
                if (!woke) break;
                continue;
            }
            auto job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // The job runs without the lock; otherwise one slow connection would block enqueue and
            // every other worker.
            lock.unlock();
            job();
            lock.lock();
        }
        --m_threads;
        // Notified while the mutex is still held, so shutdown cannot return, and the pool be
        // destroyed, in the middle of this call.
        m_done.notify_all();
    }

    const int m_max;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<std::function<void()>> m_jobs;
    int m_threads = 0;
    int m_idle = 0;
    bool m_stop = false;
};

} // namespace

struct GuardedServer::Tls {
    SSL_CTX* ctx = nullptr;
    // SSL_CTX_free accepts null, so this also holds when the context could not be made.
    ~Tls() { SSL_CTX_free(ctx); }
};

GuardedServer::GuardedServer(ConnectionLimits limits) : m_limits(limits) {
    // A few more workers than connections: the ones over a cap are answered and closed by a worker too.
    const int workers = m_limits.maxConnections + 16;
    // A limit of 100 connections gives a pool of up to 116 workers. httplib calls this factory and
    // owns the pool it returns.
    new_task_queue = [workers] { return new GrowingPool(workers); };
    // The base class has keep-alive limits of its own, set here to match; the loop in
    // process_and_close_socket reads m_limits.
    keep_alive_max_count_ = static_cast<size_t>(m_limits.keepAliveRequests);
    keep_alive_timeout_sec_ = m_limits.keepAliveSeconds;
}

// Defaulted here and not in the class, because destroying m_tls needs the full definition of Tls.
GuardedServer::~GuardedServer() = default;

std::string GuardedServer::useTls(const std::string& certFile, const std::string& keyFile) {
    auto tls = std::make_unique<Tls>();
    tls->ctx = SSL_CTX_new(TLS_server_method());
    if (tls->ctx == nullptr) return "cannot make a TLS context";
    SSL_CTX_set_min_proto_version(tls->ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(tls->ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    // Expects PEM with the server's own certificate first, followed by the intermediate ones.
    if (SSL_CTX_use_certificate_chain_file(tls->ctx, certFile.c_str()) != 1) return "cannot read the certificate " + certFile;
    if (SSL_CTX_use_PrivateKey_file(tls->ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) return "cannot read the key " + keyFile;
    if (SSL_CTX_check_private_key(tls->ctx) != 1) return "the key " + keyFile + " does not belong to the certificate " + certFile;
    // Stored only after every check has passed; an early return frees the new context and leaves
    // m_tls as it was. An empty string means success.
    m_tls = std::move(tls);
    return {};
}

bool GuardedServer::admit(const std::string& address) {
    std::lock_guard lock(m_mutex);
    // Creates an entry with 0 for an address not seen before. A refusal must take that entry out
    // again, or the map would grow with each refused address.
    int& mine = m_perAddress[address];
    // With a cap of 4 per address the fourth connection is let in and the fifth refused. Both
    // counts are tested and raised under one lock, so two workers cannot take the last place
    // together.
    if (m_open >= m_limits.maxConnections || (!isLocal(address) && mine >= m_limits.maxPerAddress)) {
        if (mine == 0) m_perAddress.erase(address);
        return false;
    }
    ++mine;
    ++m_open;
    return true;
}

void GuardedServer::release(const std::string& address) {
    std::lock_guard lock(m_mutex);
    auto it = m_perAddress.find(address);
    // Entries that reach 0 are dropped, so the map holds only addresses with open connections.
    // Call this once for each admit that returned true, and not after a refusal.
    if (it != m_perAddress.end() && --it->second <= 0) m_perAddress.erase(it);
    --m_open;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    const std::string address = peerOf(sock);
    if (!admit(address)) {
        // Over TLS nothing is sent: before a handshake the client could not read a plain HTTP
        // answer.
        if (!m_tls) {
            static const char busy[] =
                "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 5\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)::send(sock, busy, sizeof busy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        // No release here, since admit counted nothing for this connection.
        return false;
    }
    SSL* ssl = nullptr;
    bool ok = true;
    if (m_tls) {
        ssl = SSL_new(m_tls->ctx);
        ok = ssl != nullptr && SSL_set_fd(ssl, sock) == 1;
        // The handshake is held to the request deadline too.
        const auto deadline = Clock::now() + std::chrono::seconds(m_limits.requestSeconds);
        while (ok) {
            const int rc = SSL_accept(ssl);
            if (rc == 1) break;
            const int e = SSL_get_error(ssl, rc);
            ok = (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) &&
                 waitFor(sock, e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, millisLeft(deadline));
        }
        // OpenSSL's error queue belongs to the thread, and this worker goes on to other
        // connections. Errors left in it would mislead a later SSL_get_error.
        ERR_clear_error();
    }
    bool result = false;
    if (ok) {
        DeadlineStream strm(sock, ssl);
        // The stop check matters for long-lived connections: httplib sets svr_sock_ to
        // INVALID_SOCKET when the server is stopped.
        for (int left = m_limits.keepAliveRequests; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            // The first request may take its deadline to begin; later ones the keep-alive wait.
            const bool first = left == m_limits.keepAliveRequests;
            const auto waitUntil = Clock::now() + std::chrono::seconds(first ? m_limits.requestSeconds : m_limits.keepAliveSeconds);
            bool ready = strm.buffered();
            // In slices, so that a server being stopped does not wait on idle connections.
            while (!ready && svr_sock_ != INVALID_SOCKET && millisLeft(waitUntil) > 0)
                ready = waitFor(sock, POLLIN, std::min(100, millisLeft(waitUntil)));
            if (!ready) break;
            // Started only once bytes are there, so the keep-alive wait does not eat into the time
            // for the request itself.
            strm.startRequest(m_limits.requestSeconds);
            bool closed = false;
            // With left at 1 httplib is told to close after this answer, so the client learns that
            // no further request will be taken.
            result = process_request(strm, left == 1, closed, nullptr);
            if (!result || closed || strm.failed()) break;
        }
    }
    if (ssl != nullptr) {
        (void)SSL_shutdown(ssl);
        // SSL_free does not close the socket, as SSL_set_fd leaves it with the caller; the close
        // below is still needed.
        SSL_free(ssl);
        ERR_clear_error();
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    // Reached after a failed handshake too, so each admitted connection gives its place back.
    release(address);
    return result;
}

} // namespace server
