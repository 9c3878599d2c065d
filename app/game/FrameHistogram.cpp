/*
 * Sorts frame times into buckets by their logarithm and reads percentiles back by counting up from
 * the lowest bucket.
 */
#include "app/game/FrameHistogram.h"

#include <algorithm>
#include <cmath>

namespace app {

void FrameHistogram::add(double ms) {
    // Written this way round to catch NaN too, which can't be converted to an int.
    if (!(ms >= 0.0)) ms = 0.0;
    const double decades = ms > kLowestMs ? std::log10(ms / kLowestMs) : 0.0;
    // 16 ms gives log10(1.6e6) * 50 = 310.2, so bucket 310, whose middle is about 16.2 ms.
    const int i = std::clamp(static_cast<int>(decades * kBucketsPerDecade), 0, kBuckets - 1);
    ++m_buckets[static_cast<std::size_t>(i)];
    ++m_count;
    m_max = std::max(m_max, ms);
}

double FrameHistogram::rank(double q) const {
    // At q = 0.5 with 5 samples this asks for the third smallest.
    const auto wanted = std::max<long long>(1, static_cast<long long>(std::ceil(q * static_cast<double>(m_count))));
    long long seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += m_buckets[static_cast<std::size_t>(i)];
        if (seen >= wanted) {
            const double mid = kLowestMs * std::pow(10.0, (i + 0.5) / kBucketsPerDecade);
            return std::min(mid, m_max);
        }
    }
    return m_max;
}

Percentiles FrameHistogram::percentiles() const {
    Percentiles p;
    if (m_count == 0) return p;
    p.p50 = rank(0.50);
    p.p99 = rank(0.99);
    p.max = m_max;
    return p;
}

} // namespace app
