/*
 * Tallies answered requests and writes them out as Prometheus text, and caps tries per address by
 * clock minute. request() changes the route table, histogram, sum and count under one mutex, which
 * render() holds too, so those figures agree within one reading. The other three counters are
 * atomics, loaded one by one outside that agreement. RateLimit shares none of this state: it has
 * its own mutex and takes the time from its caller.
 */
#include "server/Metrics.h"

#include <cstdio>

namespace server {

void Metrics::request(const std::string& route, int status, double seconds) {
    std::lock_guard lock(m_mutex);
    ++m_requests[{route, status}];
    // Bounds are inclusive, as the "le" label requires: 0.005 s stops at index 2, while 3 s passes
    // all nine bounds and lands in the extra last slot.
    size_t b = 0;
    while (b < kBuckets.size() && seconds > kBuckets[b]) ++b;
    ++m_histogram[b];
    m_sum += seconds;
    ++m_count;
}

std::string Metrics::render() const {
    std::lock_guard lock(m_mutex);
    std::string out;
    char buf[160];
    out += "# HELP bazarcheh_requests_total Requests answered, by route and status.\n# TYPE bazarcheh_requests_total counter\n";
    for (const auto& [key, n] : m_requests)
        out += "bazarcheh_requests_total{route=\"" + key.first + "\",status=\"" + std::to_string(key.second) + "\"} " +
               std::to_string(n) + "\n";
    out += "# HELP bazarcheh_request_duration_seconds Time from the request's routing to its answer.\n"
           "# TYPE bazarcheh_request_duration_seconds histogram\n";
    long long cumulative = 0;
    for (size_t b = 0; b < kBuckets.size(); ++b) {
        // Slots hold separate counts, but Prometheus buckets include all smaller ones, so slots 2,
        // 1, 4 print as 2, 3, 7.
        cumulative += m_histogram[b];
        std::snprintf(buf, sizeof buf, "bazarcheh_request_duration_seconds_bucket{le=\"%g\"} %lld\n", kBuckets[b], cumulative);
        out += buf;
    }
    cumulative += m_histogram[kBuckets.size()];
    out += "bazarcheh_request_duration_seconds_bucket{le=\"+Inf\"} " + std::to_string(cumulative) + "\n";
    std::snprintf(buf, sizeof buf, "bazarcheh_request_duration_seconds_sum %.6f\n", m_sum);
    out += buf;
    out += "bazarcheh_request_duration_seconds_count " + std::to_string(m_count) + "\n";
    out += "# HELP bazarcheh_store_errors_total Calls the store failed.\n# TYPE bazarcheh_store_errors_total counter\n";
    out += "bazarcheh_store_errors_total " + std::to_string(m_storeErrors.load()) + "\n";
    out += "# HELP bazarcheh_redemptions_total Gift codes redeemed (a use taken).\n# TYPE bazarcheh_redemptions_total counter\n";
    out += "bazarcheh_redemptions_total " + std::to_string(m_redemptions.load()) + "\n";
    out += "# HELP bazarcheh_rate_limited_total Gift tries refused for their address's rate.\n"
           "# TYPE bazarcheh_rate_limited_total counter\n";
    out += "bazarcheh_rate_limited_total " + std::to_string(m_rateLimited.load()) + "\n";
    return out;
}

int RateLimit::take(const std::string& address, long long nowSeconds) {
    if (m_perMinute <= 0) return 0;
    const long long minute = nowSeconds / 60;
    std::lock_guard lock(m_mutex);
    // Old windows are dropped now and then, so many addresses cannot grow the map for good.
    if (m_windows.size() > 100000) std::erase_if(m_windows, [&](const auto& kv) { return kv.second.minute != minute; });
    Window& w = m_windows[address];
    if (w.minute != minute) w = Window{minute, 0};
    // A refused try is not counted. At second 125 the minute is 2, so the wait is 180 - 125 = 55.
    if (w.tries >= m_perMinute) return static_cast<int>((minute + 1) * 60 - nowSeconds);
    ++w.tries;
    return 0;
}

} // namespace server
