#pragma once
// The real web client: libcurl's multi interface on one worker thread, so a
// slow host never holds up another request nor the game. Finished requests
// wait in a queue until poll() (the main thread) hands them to their
// callbacks.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/services/HttpClient.h"

namespace eng {

struct CurlHttpSettings final {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    // An answer longer than this is cut off and reported as an error.
    std::size_t maxBodyBytes = 1 << 20;
    // Headless runs go faster than the clock: there poll() waits for every
    // request in flight (each within its time-outs), so an answer always
    // comes in the frame after its request, whatever the machine's speed.
    bool awaitAnswersInPoll = false;
};

class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(CurlHttpSettings settings = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request, HttpCallback done) override;
    void poll() override;
    [[nodiscard]] std::size_t pending() const override;
    [[nodiscard]] bool networkReachable() const override { return true; }

    struct Job;

private:
    void run();

    CurlHttpSettings m_settings;
    void* m_multi = nullptr; // CURLM*, used by the worker only (and wakeup)
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    std::deque<std::unique_ptr<Job>> m_inbox;
    std::deque<std::unique_ptr<Job>> m_done;
    std::size_t m_pending = 0; // main thread only
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace eng
