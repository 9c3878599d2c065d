/*
 * Runs one timed cycle: StartCycle scatters the clouds, gives each a random speed and triggers the
 * animation, update drifts them, and endCycle stops them after kCycleSeconds and calls the
 * caller's function.
 */
#include "game/story/street/Story_Sky.h"

#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Story_Sky::restart(eng::GameObject& cloud, std::size_t i, float x) {
    eng::Vec3 p = cloud.transform().localPosition();
    p.x = x;
    p.y = eng::Random::Range(LimitY.x, LimitY.y);
    cloud.transform().setLocalPosition(p);
    CloudSpeeds[i] = eng::Random::Range(Speeds.x, Speeds.y);
}

void Story_Sky::StartCycle(std::function<void()> end) {
    isCycling = true;
    CloudSpeeds.assign(Clouds.size(), 0.0f);
    for (std::size_t i = 0; i < Clouds.size(); ++i) {
        if (eng::GameObject* c = Clouds[i].get()) restart(*c, i, eng::Random::Range(LimitX.x, LimitX.y));
    }
    _end = std::move(end);
    if (SkyAnimator) SkyAnimator->SetTrigger("Change");
    invoke(eng::bind(this, &Story_Sky::endCycle), kCycleSeconds);
}

void Story_Sky::update() {
    if (!isCycling) return;
    const float dt = eng::Time::deltaTime();
    for (std::size_t i = 0; i < Clouds.size() && i < CloudSpeeds.size(); ++i) {
        eng::GameObject* c = Clouds[i].get();
        if (c == nullptr) continue;
        eng::Vec3 p = c->transform().localPosition();
        p.x += CloudSpeeds[i] * dt;
        c->transform().setLocalPosition(p);
        // A cloud that passes either limit comes back at the left one with a new height and speed.
        if (p.x > LimitX.y || p.x < LimitX.x) restart(*c, i, LimitX.x);
    }
}

void Story_Sky::endCycle() {
    isCycling = false;
    CloudSpeeds.clear();
    // Moved out and cleared before the call, so that a callback which starts another cycle keeps
    // the new function stored in _end.
    std::function<void()> end = std::move(_end);
    _end = nullptr;
    if (end) end();
}

} // namespace game
