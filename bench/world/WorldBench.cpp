// Frame cost of the world's colliders: physics (trigger contacts) and touch,
// headless, with 1,000 sprites and colliders. Run: build/bin/world_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2DSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"

using namespace eng;

namespace {

// Sits on every grid object, so touches and trigger contacts have a handler to reach and can be
// seen to happen.
class Counter final : public Component {
public:
    void onTouchDown() override { ++touches; }
    void onTriggerEnter(Collider2D&) override { ++triggers; }
    // Static, so the whole grid adds to one pair of numbers; they run on for the life of the
    // process.
    static inline long touches = 0;
    static inline long triggers = 0;
};

// A 40x25 grid of sprite+trigger objects filling the view; `bodies` of them
// (spread over the grid) also carry a body and walk back and forth.
void buildGrid(testing::HeadlessWorld& w, int count, int bodies) {
    auto& cam = w.create("Camera").addComponent<Camera>();
    cam.setOrthographicSize(13);
    // The distance between objects with a body: 1,000 objects and 10 bodies give 100, so objects
    // 0, 100, up to 900 get one. `bodies` must not exceed `count`, or the quotient is 0 and the
    // modulo below divides by zero.
    const int every = bodies > 0 ? count / bodies : count + 1;
    for (int i = 0; i < count; ++i) {
        auto& g = w.create("Item" + std::to_string(i));
        // Object 0 lands at (-20, -12) and object 999 at (19, 12). With a spacing of 1 and boxes
        // of 0.8, neighbours at rest are 0.2 apart and don't touch.
        g.transform().setPosition({static_cast<float>(i % 40) - 20.0f, static_cast<float>(i / 40) - 12.0f, 0});
        auto& s = g.addComponent<SpriteRenderer>(SpriteShape::RoundedRectangle, Vec2{0.8f, 0.8f});
        s.setSortingOrder(i % 7);
        g.addComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}, Vec2{}, true);
        g.addComponent<Counter>();
        if (i % every == 0) g.addComponent<Rigidbody2D>();
    }
}

void moveBodies(const std::vector<Transform*>& bodies, int frame) {
    // Thirty frames one way, then thirty back: 30 × 0.05 = 1.5 units, enough to cross the 0.2 gap
    // and run through a neighbour. When every object has a body the whole grid shifts together,
    // and the gaps stay as they are.
    const float dx = (frame / 30) % 2 == 0 ? 0.05f : -0.05f;
    for (Transform* t : bodies) t->translate({dx, 0, 0});
}

void BM_PhysicsAndTouch(benchmark::State& state) {
    Log::setEcho(false);
    testing::HeadlessWorld w(1.0f / 60.0f, 1, 1280, 720);
    buildGrid(w, 1000, static_cast<int>(state.range(0)));
    // One frame before the timing starts, so that first-frame work stays out of the figures.
    w.step();
    std::vector<Transform*> bodies;
    // Plain pointers, good only while the objects live; nothing in the loop creates or destroys
    // any.
    for (auto* b : w.engine().findObjectsOfType<Rigidbody2D>()) bodies.push_back(&b->transform());
    int frame = 0;
    for (auto _ : state) {
        // A press every other frame, somewhere on the grid.
        if (frame % 2 == 0) {
            // Scatters the presses without random numbers, so every run sees the same ones: frame
            // 2 presses at (74, 34), frame 36 at (52, 612).
            w.pointerDown({static_cast<float>((frame * 37) % 1280), static_cast<float>((frame * 17) % 720)});
        } else {
            w.pointerUp({0, 0});
        }
        moveBodies(bodies, frame);
        w.step();
        ++frame;
    }
    state.counters["touches"] = static_cast<double>(Counter::touches);
    state.counters["triggers"] = static_cast<double>(Counter::triggers);
}
// The argument is the number of bodies among the 1,000 objects.
BENCHMARK(BM_PhysicsAndTouch)->Arg(1)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same work without the rest of the frame: only the collider system's
// touch and physics phases.
void BM_ColliderSystemOnly(benchmark::State& state) {
    Log::setEcho(false);
    testing::HeadlessWorld w(1.0f / 60.0f, 1, 1280, 720);
    buildGrid(w, 1000, static_cast<int>(state.range(0)));
    w.step();
    std::vector<Transform*> bodies;
    for (auto* b : w.engine().findObjectsOfType<Rigidbody2D>()) bodies.push_back(&b->transform());
    auto& sys = w.engine().system<Physics2DSystem>();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 2 == 0) {
            Input::injectPointerDown({static_cast<float>((frame * 37) % 1280), static_cast<float>((frame * 17) % 720)});
        } else {
            Input::injectPointerUp({0, 0});
        }
        moveBodies(bodies, frame);
        // The bodies have already moved, so both phases see this frame's positions.
        sys.touch();
        sys.physics();
        // This loop never goes through step(), so it ends the input frame itself.
        Input::endFrame();
        ++frame;
    }
}
BENCHMARK(BM_ColliderSystemOnly)->Arg(1)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WorldRender(benchmark::State& state) {
    Log::setEcho(false);
    testing::HeadlessWorld w(1.0f / 60.0f, 1, 1280, 720);
    buildGrid(w, 1000, 0);
    w.step();
    // No step between the renders: the world stands still and only drawing is timed.
    for (auto _ : state) w.render();
}
BENCHMARK(BM_WorldRender)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
