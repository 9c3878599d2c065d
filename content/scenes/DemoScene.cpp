/*
 * Fills a scene with a spinning hub, eight circling moons and a director whose coroutine logs the
 * passing seconds. The moons are children of the hub, so its spin is added to their own orbits.
 */
#include "content/scenes/DemoScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace content {
namespace {

class Spinner final : public eng::Component {
public:
    float speed = 90.0f;
    void update() override {
        auto e = transform().localEulerAngles();
        // Scaling by the frame time makes the speed independent of the frame rate: at 90 degrees a
        // second a full turn takes 4 s.
        e.z += speed * eng::Time::deltaTime();
        transform().setLocalEulerAngles(e);
    }
};

class Orbiter final : public eng::Component {
public:
    float radius = 2.0f;
    float phase = 0.0f;
    void update() override {
        // The position comes from the absolute time, so no error builds up.
        const float t = eng::Time::time() + phase;
        transform().setLocalPosition({radius * std::cos(t), radius * std::sin(t), 0.0f});
    }
};

class DemoDirector final : public eng::Component {
public:
    void start() override {
        eng::Log::info("demo: started");
        startCoroutine(run());
    }

private:
    eng::Routine run() {
        for (int i = 1; i <= 3; ++i) {
            co_await eng::WaitForSeconds{1.0f};
            eng::Log::info("demo: " + std::to_string(i) + " s of game time");
        }
    }
};

} // namespace

void buildDemoScene(eng::Scene& scene) {
    auto& director = scene.createRoot("Director");
    director.addComponent<DemoDirector>();
    auto& hub = scene.createRoot("Hub");
    hub.addComponent<Spinner>();
    for (int i = 0; i < 8; ++i) {
        auto& moon = hub.createChild("Moon" + std::to_string(i));
        auto& orb = moon.addComponent<Orbiter>();
        orb.radius = eng::Random::Range(1.0f, 4.0f);
        // 0.785 is about an eighth of a full circle in radians, so the eight phases spread evenly.
        orb.phase = static_cast<float>(i) * 0.785f;
    }
}

} // namespace content
