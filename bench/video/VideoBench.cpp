// Decoding and converting one picture of the 1280x720 opening film (on the
// decoding thread, measured here from the main thread's side: the time from
// asking for the next picture until it is there, the queue kept empty).
// The frame budget at 60 frames a second is 16.7 ms; the films run at 20.
#include <benchmark/benchmark.h>

#include <string>

#include "backends/video/FfmpegDecoder.h"

namespace {

void BM_DecodePicture1280x720(benchmark::State& state) {
    const std::string file = std::string(FILM_DIR) + "/E01_Start.webm";
    video::FfmpegDecoder d;
    std::string error;
    if (!d.open(file, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int pictures = 0;
    for (auto _ : state) {
        std::optional<video::Picture> p;
        while (!(p = d.popDue(1e9))) {
            if (d.drained()) {
                state.PauseTiming();
                d.close();
                (void)d.open(file, error);
                state.ResumeTiming();
            }
        }
        benchmark::DoNotOptimize(p->rgba.data());
        ++pictures;
    }
    state.counters["width"] = d.width();
    state.counters["height"] = d.height();
    state.counters["budget_ms_60fps"] = 1000.0 / 60.0;
    state.SetItemsProcessed(pictures);
}
BENCHMARK(BM_DecodePicture1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
