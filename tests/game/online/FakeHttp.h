#pragma once
// A web client for tests: answers from a handler of the request, handed out
// on poll() (the frame's pump) like the real one; `hold` keeps them back.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpClient.h"

namespace online_test {

inline eng::HttpResult okBody(std::string body) {
    eng::HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body = std::move(body);
    return r;
}
inline eng::HttpResult failure(std::string error, int status = 0) {
    eng::HttpResult r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

class FakeHttp final : public eng::IHttpClient {
public:
    std::function<eng::HttpResult(const eng::HttpRequest&)> handler = [](const eng::HttpRequest&) {
        return failure("Couldn't connect to server");
    };
    bool reachable = true;
    bool hold = false;
    std::vector<eng::HttpRequest> sent;

    void send(eng::HttpRequest request, eng::HttpCallback done) override {
        sent.push_back(request);
        m_queue.push_back({std::move(request), std::move(done)});
    }
    void poll() override {
        if (hold) return;
        auto now = std::move(m_queue);
        m_queue.clear();
        for (auto& [req, cb] : now)
            if (cb) cb(handler(req));
    }
    [[nodiscard]] std::size_t pending() const override { return m_queue.size(); }
    [[nodiscard]] bool networkReachable() const override { return reachable; }

    // Requests whose address ends with `path`.
    [[nodiscard]] int count(const std::string& path) const {
        int n = 0;
        for (const auto& r : sent)
            if (r.url.size() >= path.size() && r.url.compare(r.url.size() - path.size(), path.size(), path) == 0) ++n;
        return n;
    }

private:
    std::deque<std::pair<eng::HttpRequest, eng::HttpCallback>> m_queue;
};

// Installs a fresh FakeHttp for the test's lifetime.
struct FakeHttpScope final {
    FakeHttpScope() : http(std::make_shared<FakeHttp>()) { eng::Http::setClient(http); }
    ~FakeHttpScope() { eng::Http::reset(); }
    std::shared_ptr<FakeHttp> http;
};

} // namespace online_test
