// Headless frame time: Engine::step plus drawing into the null renderer, as
// `game --headless` runs it, with N updating objects, M UI elements and S world
// sprites (Args: N, M, S).
// The off-screen variant draws the same frame with the SDL software renderer
// (the cost of a headless screenshot frame).
#include <benchmark/benchmark.h>

#include "bench/frame/FrameScene.h"
#include "engine/core/Log.h"

#include "backends/sdl/SdlRenderer.h"

namespace {

void setUp(eng::testing::HeadlessWorld& world, benchmark::State& state) {
    eng::Log::setEcho(false);
    bench::addUpdatingObjects(world, static_cast<int>(state.range(0)));
    const int ui = bench::addUiElements(world, static_cast<int>(state.range(1)));
    const int sprites = bench::addSprites(world, static_cast<int>(state.range(2)));
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["ui"] = ui;
    state.counters["sprites"] = sprites;
    world.step(2); // starts run, layouts settle
    world.render();
}

void BM_HeadlessFrame(benchmark::State& state) {
    eng::testing::HeadlessWorld world;
    setUp(world, state);
    for (auto _ : state) {
        world.step();
        world.render();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrame)
    ->Args({0, 0, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 200, 0})
    ->Args({1000, 200, 300})
    ->Args({0, 0, 2000})
    ->Args({0, 1000, 0}) // rows down to 2,000 px: most of them below the screen
    ->Unit(benchmark::kMicrosecond);

void BM_OffscreenFrame(benchmark::State& state) {
    eng::testing::HeadlessWorld world;
    setUp(world, state);
    auto renderer = sdl::SdlRenderer::createOffscreen(1280, 720, BENCH_FONT_FILE);
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    for (auto _ : state) {
        world.step();
        world.engine().render(*renderer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OffscreenFrame)
    ->Args({1000, 0, 0})
    ->Args({1000, 200, 0})
    ->Args({1000, 200, 300})
    ->Args({0, 1000, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
