#pragma once
// The web client of the browser build: the Emscripten fetch API (the
// browser's own fetch). Its answers arrive on the page's event loop between
// frames; they wait in a queue until poll() hands them to their callbacks, so
// a callback never runs inside send() and always on the game's frame.
//
// The browser does the time-outs and TLS; a cross-origin back-end must allow
// the page's origin (CORS). An answer longer than maxBodyBytes is refused.
#include <cstddef>
#include <deque>
#include <memory>

#include "engine/services/HttpClient.h"

namespace web {

struct FetchSettings final {
    unsigned long timeoutMs = 10000;
    std::size_t maxBodyBytes = 1 << 20;
};

class WebFetchHttpClient final : public eng::IHttpClient {
public:
    explicit WebFetchHttpClient(FetchSettings settings = {});
    ~WebFetchHttpClient() override;
    WebFetchHttpClient(const WebFetchHttpClient&) = delete;
    WebFetchHttpClient& operator=(const WebFetchHttpClient&) = delete;

    void send(eng::HttpRequest request, eng::HttpCallback done) override;
    void poll() override;
    [[nodiscard]] std::size_t pending() const override { return m_inFlight.size() + m_done.size(); }
    [[nodiscard]] bool networkReachable() const override;

    struct Job;

private:
    FetchSettings m_settings;
    std::deque<std::shared_ptr<Job>> m_inFlight;
    std::deque<std::shared_ptr<Job>> m_done;
    friend struct FetchCallbacks;
};

} // namespace web
