// Cost of the scheduler per frame, headless: N objects, each with a component
// holding two delayed calls and one routine waiting on game time, none of them
// due during the measurement. One line per size:
//
//   objects=N idle_ms=X destroy_ms=Y
//
// idle_ms is the mean of a whole frame (Engine::step) over the idle frames,
// destroy_ms the frame in which every object was destroyed (the best of a few
// runs, so a stray context switch does not set the figure).
//
//   build/bin/bench_scheduler [sizes...]     (default 1000 10000 100000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

class Waiter final : public eng::Component {
public:
    void start() override {
        invoke([this] { ++fired; }, 1000.0f);
        invokeRepeating([this] { ++fired; }, 500.0f, 10.0f);
        startCoroutine(wait());
    }
    int fired = 0;

private:
    eng::Routine wait() {
        co_await eng::WaitForSeconds{2000.0f};
        ++fired;
    }
};

struct Figures {
    double idleMs;
    double destroyMs;
};

Figures run(int count, int idleFrames) {
    eng::testing::HeadlessWorld world(1.0f / 60.0f);
    std::vector<eng::GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& g = world.create("Waiter");
        g.addComponent<Waiter>();
        objects.push_back(&g);
    }
    world.step(3); // start() and the first pass of every routine
    const auto idleBegin = Clock::now();
    world.step(idleFrames);
    const auto idleEnd = Clock::now();
    for (auto* g : objects) eng::Destroy(*g);
    const auto destroyBegin = Clock::now();
    world.step();
    const auto destroyEnd = Clock::now();
    return {std::chrono::duration<double, std::milli>(idleEnd - idleBegin).count() / idleFrames,
            std::chrono::duration<double, std::milli>(destroyEnd - destroyBegin).count()};
}

} // namespace

int main(int argc, char** argv) {
    eng::Log::setEcho(false);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty()) sizes = {1000, 10000, 100000};
    for (int n : sizes) {
        const int runs = n >= 100000 ? 2 : 4;
        const int idleFrames = std::max(10, 200000 / n);
        Figures best{1e30, 1e30};
        for (int r = 0; r < runs; ++r) {
            const Figures f = run(n, idleFrames);
            best.idleMs = std::min(best.idleMs, f.idleMs);
            best.destroyMs = std::min(best.destroyMs, f.destroyMs);
        }
        std::printf("objects=%d idle_ms=%.3f destroy_ms=%.3f\n", n, best.idleMs, best.destroyMs);
        std::fflush(stdout);
    }
    return 0;
}
