// Characters per second of DisplayPersianText next to FriBidi (Arabic shaping,
// ligatures, right-to-left reordering) on the same lines of the Persian word
// list, in one run; prints the ratio at the end.
//
//   build/bin/bench_text
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/text/PersianChar.h"
#include "tests/game/text/FriBidiShaper.h"
#include "tests/game/text/PersianWordList.h"

#ifndef PERSIAN_WORD_LIST
// The fallback when the build doesn't define the path; as a string literal it also joins directly
// onto the error texts below.
#define PERSIAN_WORD_LIST "/usr/share/hunspell/fa_IR.dic"
#endif

namespace {

// The same lines in two encodings: PersianChar takes UTF-16 and the FriBidi shaper UTF-32. Entry i
// of both vectors is the same text, so the two sides do the same work.
struct Lines final {
    std::vector<std::u16string> utf16;
    std::vector<std::u32string> utf32;
    // Counted in UTF-16 units, with the spaces between the words. Every benchmark here multiplies
    // by this one figure, which keeps their rates comparable.
    std::size_t chars = 0;
};

// 2000 lines of 10 words, spread over the whole list.
const Lines& lines() {
    // Built on the first call and shared from then on. The benchmarks call lines() before their
    // timed loops, so reading the list is not measured.
    static const Lines l = [] {
        Lines out;
        const reference::WordList list = reference::readPersianWords(PERSIAN_WORD_LIST);
        if (list.words.empty()) return out;
        constexpr std::size_t kLines = 2000;
        constexpr std::size_t kWords = 10;
        // A list of 60,000 words gives 60,000 / 20,000 = 3, so words 0, 3, 6 and so on up to
        // 59,997 are taken. Below 20,000 words the division gives 0, and the 1 keeps the picks
        // moving on.
        const std::size_t step = std::max<std::size_t>(1, list.words.size() / (kLines * kWords));
        std::size_t k = 0;
        for (std::size_t i = 0; i < kLines; ++i) {
            std::u16string line;
            for (std::size_t w = 0; w < kWords; ++w) {
                if (w > 0) line.push_back(u' ');
                // The modulo starts the list again when it is short: with 5,000 words, pick 5,000
                // is word 0 once more.
                line += list.words[(k * step) % list.words.size()];
                ++k;
            }
            out.chars += line.size();
            // Widens each UTF-16 unit to one UTF-32 value, which holds for letters of the Basic
            // Multilingual Plane, such as the Persian ones. It has to run before the line is moved
            // away below.
            out.utf32.emplace_back(line.begin(), line.end());
            out.utf16.push_back(std::move(line));
        }
        return out;
    }();
    return l;
}

void BM_DisplayPersianText(benchmark::State& state) {
    const Lines& l = lines();
    if (l.utf16.empty()) {
        state.SkipWithError("Persian word list not found at " PERSIAN_WORD_LIST);
        return;
    }
    const PersianChar shaper;
    for (auto _ : state) {
        for (const std::u16string& line : l.utf16) benchmark::DoNotOptimize(shaper.DisplayPersianText(line));
    }
    // The library turns this into items_per_second, the counter that RatioReporter reads.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(l.chars));
}
BENCHMARK(BM_DisplayPersianText)->Unit(benchmark::kMillisecond);

void BM_Reshape(benchmark::State& state) {
    const Lines& l = lines();
    const PersianChar shaper;
    for (auto _ : state) {
        for (const std::u16string& line : l.utf16) benchmark::DoNotOptimize(shaper.reshape(line));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(l.chars));
}
BENCHMARK(BM_Reshape)->Unit(benchmark::kMillisecond);

void BM_FriBidi(benchmark::State& state) {
    const Lines& l = lines();
    if (l.utf32.empty()) {
        state.SkipWithError("Persian word list not found at " PERSIAN_WORD_LIST);
        return;
    }
    reference::FriBidiShaper fribidi;
    // Kept outside the loop so that the buffer can be used again from line to line.
    std::u32string out;
    for (auto _ : state) {
        for (const std::u32string& line : l.utf32) {
            if (!fribidi.visual(line, out)) state.SkipWithError("FriBidi failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(l.chars));
}
BENCHMARK(BM_FriBidi)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's characters per second to print the ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto it = r.counters.find("items_per_second");
            // Only the measured runs count, not the mean or median rows that repetitions add. With
            // repetitions, the last one overwrites the earlier rates.
            if (it != r.counters.end() && r.run_type == Run::RT_Iteration) m_rates[r.run_name.function_name] = it->second.value;
        }
    }
    void printRatio() const {
        const auto ours = m_rates.find("BM_DisplayPersianText");
        const auto theirs = m_rates.find("BM_FriBidi");
        // A benchmark filter can leave out either side; then there is no ratio to print.
        if (ours == m_rates.end() || theirs == m_rates.end() || theirs->second <= 0) return;
        // Above 1 means DisplayPersianText is faster: 50 M against 20 M chars/s prints 2.50x.
        std::printf("DisplayPersianText: %.1f M chars/s, FriBidi: %.1f M chars/s, ratio %.2fx\n", ours->second / 1e6,
                    theirs->second / 1e6, ours->second / theirs->second);
    }

private:
    std::map<std::string, double> m_rates;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the library's own flags out of argv, so whatever is left is a mistake
    // on the command line.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio();
    return 0;
}
