// Raw bytes as one HTTP request (or several) through the back-end's routing,
// in-process: every request gets an answer with a status line, and none is a
// 500 (an unexpected failure in a handler).
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "server/Routes.h"
#include "server/SqliteStorage.h"

namespace {

// A connection whose bytes are the input and whose answers are kept.
class MemoryStream final : public httplib::Stream {
public:
    explicit MemoryStream(const std::string& in) : m_in(in) {}
    bool is_readable() const override { return m_pos < m_in.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const size_t n = std::min(size, m_in.size() - m_pos);
        std::memcpy(ptr, m_in.data() + m_pos, n);
        m_pos += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "203.0.113.7";
        port = 40000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8420;
    }
    socket_t socket() const override { return INVALID_SOCKET; }
    std::string out;

private:
    const std::string& m_in;
    size_t m_pos = 0;
};

class FuzzServer final : public httplib::Server {
public:
    using httplib::Server::process_request;
};

struct World {
    std::filesystem::path dir;
    std::unique_ptr<server::SqliteStorage> storage;
    FuzzServer http;
    std::string ticket;
    World() {
        dir = std::filesystem::temp_directory_path() / ("fuzz-server-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        storage = std::make_unique<server::SqliteStorage>(dir / "backend.sqlite");
        storage->addGiftCode("1234", 1000000, server::Gift{-1, 10, "r"});
        storage->setTitleData("DiscountPrice", "0.8");
        server::RouteSettings s;
        s.logRequests = false;
        s.log = [](const std::string&) {};
        s.giftRatePerMinute = 0;
        s.nowMs = [] { return 1700000000000LL; };
        server::installRoutes(http, *storage, s);
    }
    ~World() {
        storage.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    static World world;
    const std::string in = fuzz::text(data, size);
    MemoryStream strm(in);
    // A connection of up to a few requests, as keep-alive would bring them.
    for (int i = 0; i < 4 && strm.is_readable(); ++i) {
        const size_t before = strm.out.size();
        bool closed = false;
        const bool ok = world.http.process_request(strm, i == 3, closed, nullptr);
        if (strm.out.size() > before) {
            const std::string answer = strm.out.substr(before);
            fuzz::check(answer.rfind("HTTP/1.1 ", 0) == 0);
            fuzz::check(answer.rfind("HTTP/1.1 500", 0) != 0);
        }
        if (!ok || closed) break;
    }
    return 0;
}
