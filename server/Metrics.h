#pragma once
// Counters of one server process, read in the Prometheus text format at
// /metrics. Routes are the known paths (any other path counts as "other"), so
// a client cannot grow the table.
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace server {

class Metrics final {
public:
    void request(const std::string& route, int status, double seconds);
    void storeError() { ++m_storeErrors; }
    void redemption() { ++m_redemptions; }
    void rateLimited() { ++m_rateLimited; }
    [[nodiscard]] std::string render() const;

private:
    static constexpr std::array<double, 9> kBuckets{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.5, 2.5};
    mutable std::mutex m_mutex;
    std::map<std::pair<std::string, int>, long long> m_requests;
    std::array<long long, kBuckets.size() + 1> m_histogram{};
    double m_sum = 0;
    long long m_count = 0;
    std::atomic<long long> m_storeErrors{0};
    std::atomic<long long> m_redemptions{0};
    std::atomic<long long> m_rateLimited{0};
};

// At most `perMinute` tries per client address in each minute (0: no limit).
class RateLimit final {
public:
    explicit RateLimit(int perMinute) : m_perMinute(perMinute) {}
    // 0 when the try may go on; otherwise the seconds until the address may try again.
    [[nodiscard]] int take(const std::string& address, long long nowSeconds);

private:
    struct Window {
        long long minute = 0;
        int tries = 0;
    };
    int m_perMinute;
    std::mutex m_mutex;
    std::map<std::string, Window> m_windows;
};

} // namespace server
