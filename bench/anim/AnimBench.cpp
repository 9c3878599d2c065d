// Cost of the Animate phase per frame, headless: 1,000 animators, 1,000
// tweens, 1,000 playing audio sources (each alone), then all three together,
// with the heap allocations made during the phase (an empty world first, as
// the baseline of what the engine's own frame plumbing allocates).
//
//   build/bin/anim_bench [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphic.h"
#include "engine/testing/HeadlessWorld.h"

// Counts heap allocations, to show the steady state allocates nothing per frame.
static std::size_t g_allocations = 0;
// Replaces the global allocator for the whole program, so allocations inside the engine are
// counted too. A request for 0 bytes becomes 1 because malloc(0) may return null, which would be
// mistaken for running out of memory.
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// Both forms must go to free, since the memory comes from malloc above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

// Pulse loops each second, animating three properties and calling Beat at its midpoint. Nothing in
// this program clears Show or fires Poke, so the transitions' conditions are checked but not met.
const char* kController = R"({
  "parameters": [ { "name": "Show", "type": "bool", "default": true }, { "name": "Poke", "type": "trigger" } ],
  "states": [
    { "name": "Pulse", "length": 1.0, "loop": true,
      "events": [ { "time": 0.5, "call": "Beat" } ],
      "tracks": [
        { "property": "alpha", "keys": [ { "time": 0, "value": 0.2 }, { "time": 0.5, "value": 1 }, { "time": 1, "value": 0.2 } ] },
        { "property": "offset", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [0, 0.5] } ] },
        { "property": "scale", "keys": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": 1.2 }, { "time": 1, "value": 1 } ] }
      ] },
    { "name": "Hidden", "length": 0.5 }
  ],
  "transitions": [
    { "from": "Pulse", "to": "Hidden", "conditions": [ { "parameter": "Show", "equals": false } ] },
    { "from": "any state", "to": "Pulse", "conditions": [ { "parameter": "Poke" } ] }
  ]
})";

// Receives the controller's event: the bound name must match the "call" entry in the JSON.
class Beat final : public eng::Component {
public:
    void awake() override {
        bindAction("Beat", [this] { ++beats; });
    }
    int beats = 0;
};

struct Figures {
    double meanUs, p99Us, maxUs;
    double allocationsPerFrame;
};

// Times the Animate phase of `frames` frames (after a warm-up) of the world `setup` fills.
Figures run(int count, int frames, const std::function<void(eng::testing::HeadlessWorld&, int)>& setup) {
    // Each run gets a fresh world, so one group's objects do not weigh on the next group's
    // figures.
    eng::testing::HeadlessWorld world(1.0f / 60.0f);
    for (int i = 0; i < count; ++i) setup(world, i);
    // Half a second of frames passes before the subscription below, keeping creation and
    // first-frame costs out of the figures.
    world.step(30);
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(frames));
    Clock::time_point begin;
    std::size_t allocBegin = 0;
    std::size_t allocs = 0;
    // The cost is the span from the Animate notice to the Physics notice, so it relies on Physics
    // following Animate in the frame. The clock is read last at the start and first at the end,
    // which leaves this bookkeeping out of the time.
    auto sub = world.engine().onPhase().subscribe([&](eng::FramePhase p) {
        if (p == eng::FramePhase::Animate) {
            allocBegin = g_allocations;
            begin = Clock::now();
        }
        if (p == eng::FramePhase::Physics) {
            const auto end = Clock::now();
            allocs += g_allocations - allocBegin;
            us.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        }
    });
    world.step(frames);
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double v : us) sum += v;
    // With the times sorted, 600 frames give index 594 for p99; with the minimum of 10 frames it
    // is index 9, the same value as the maximum.
    return {sum / static_cast<double>(us.size()), us[us.size() * 99 / 100], us.back(),
            static_cast<double>(allocs) / static_cast<double>(frames)};
}

void print(const char* what, const Figures& f) {
    std::printf("%-34s mean %7.1f us   p99 %7.1f us   max %7.1f us   %.1f allocations/frame\n", what, f.meanUs, f.p99Us,
                f.maxUs, f.allocationsPerFrame);
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 10, so run() has samples to average.
    // The default of 600 frames is 10 s of simulated time.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    eng::Log::setEcho(false);
    auto parsed = eng::AnimatorControllerLoader::parseText(kController, "bench.json");
    if (!parsed.ok()) return 1;
    // One immutable controller is shared by all the animators, so parsing and its memory are paid
    // once.
    auto controller = std::make_shared<const eng::AnimatorController>(std::move(*parsed.value));
    auto clip = eng::AudioClip::Create("audio/loop.ogg", 2.0);

    auto animators = [&](eng::testing::HeadlessWorld& w, int i) {
        auto& g = w.create("Animated" + std::to_string(i));
        g.addComponent<eng::Graphic>();
        g.addComponent<Beat>();
        g.addComponent<eng::Animator>(controller);
    };
    auto tweens = [](eng::testing::HeadlessWorld& w, int i) {
        auto& g = w.create("Tweened" + std::to_string(i));
        // Durations run from 0.5 s to 1.499 s for 1000 objects, so the tweens turn round in
        // different frames. Ping-pong keeps them moving for the whole measurement.
        eng::Tween::moveLocal(g, {1.0f, 2.0f, 0.0f}, 0.5f + 0.001f * static_cast<float>(i)).setEase(eng::Ease::InOutQuad).setPingPong();
    };
    auto sources = [&](eng::testing::HeadlessWorld& w, int i) {
        auto& s = w.create("Speaker" + std::to_string(i)).addComponent<eng::AudioSource>(clip);
        // The clip lasts 2 s and the default run 10 s; without looping, most frames would time
        // sources that had already ended.
        s.setLoop(true);
        s.Play();
    };

    std::printf("Animate phase per frame, %d frames of 1/60 s, headless\n", frames);
    // The engine's own frame plumbing may allocate; the empty world shows how much of the count is its.
    print("empty world (baseline)", run(1, frames, [](eng::testing::HeadlessWorld& w, int) { w.create("Nothing"); }));
    print("1000 animators (3 tracks, 1 event)", run(1000, frames, animators));
    print("1000 tweens (ping-pong)", run(1000, frames, tweens));
    print("1000 audio sources (looping)", run(1000, frames, sources));
    // Each index creates one object of each kind, so this world holds 3000 objects.
    print("all three, 1000 each", run(1000, frames, [&](eng::testing::HeadlessWorld& w, int i) {
              animators(w, i);
              tweens(w, i);
              sources(w, i);
          }));
    return 0;
}
