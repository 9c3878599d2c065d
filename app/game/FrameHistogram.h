#pragma once
// Frame times of a run in a fixed number of logarithmic buckets: a day-long
// run keeps the same few kilobytes as a short one. Percentiles come out within
// half a bucket (about 2 %); the maximum is exact.
#include <array>
#include <cstdint>

namespace app {

struct Percentiles final {
    double p50 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

class FrameHistogram final {
public:
    // 10 ns .. 100 s, 50 buckets per decade.
    static constexpr int kBucketsPerDecade = 50;
    static constexpr int kDecades = 10;
    static constexpr double kLowestMs = 1e-5;
    static constexpr int kBuckets = kBucketsPerDecade * kDecades;

    void add(double ms);
    [[nodiscard]] long long count() const { return m_count; }
    // Nearest-rank percentiles (each the geometric middle of its bucket,
    // never above the maximum); all zero with no samples.
    [[nodiscard]] Percentiles percentiles() const;

private:
    [[nodiscard]] double rank(double q) const;

    std::array<uint32_t, kBuckets> m_buckets{};
    long long m_count = 0;
    double m_max = 0.0;
};

} // namespace app
