/*
 * Alternates between a drive and a pause. The next method picks a car, hides the others and begins
 * its crossing; update steps it until it ends, then hides it and schedules next after a random
 * delay. During the pause m_waiting is set, and update does nothing until next clears it. While a
 * car is on its way, its distance to the listener starts the engine sound and sets its volume.
 */
#include "game/story/street/Story_MovingCars.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/story/street/Story_CarLocator.h"
#include "game/story/street/Story_CharacterMove.h"

namespace game {

void Story_MovingCars::SetPasser() {
    MovingCars.clear();
    for (const auto& g : Passerssss) MovingCars.push_back(CityCar{g, g, 4.0f, 1.0f});
}

// Null until next has chosen an index, since currentPasser starts at -1.
eng::GameObject* Story_MovingCars::figure() {
    const int i = crossing.currentPasser;
    if (i < 0 || i >= static_cast<int>(MovingCars.size())) return nullptr;
    CityCar& c = MovingCars[static_cast<std::size_t>(i)];
    return c._trasnform ? c._trasnform.get() : c.obj.get();
}

eng::GameObject* Story_MovingCars::CurrentCar() {
    if (m_waiting || !crossing.isLerp) return nullptr;
    return figure();
}

void Story_MovingCars::start() { next(); }

void Story_MovingCars::next() {
    m_waiting = false;
    if (MovingCars.empty()) return;
    crossing.currentPasser = crossing.nextIndex(static_cast<int>(MovingCars.size()));
    // Cleared for each new car, so that its engine can start again once it comes within reach.
    sfxPlayed = false;
    for (std::size_t i = 0; i < MovingCars.size(); ++i) {
        if (MovingCars[i].obj) MovingCars[i].obj->setActive(static_cast<int>(i) == crossing.currentPasser);
    }
    const CityCar& c = MovingCars[static_cast<std::size_t>(crossing.currentPasser)];
    eng::GameObject* f = figure();
    if (f == nullptr) return;
    crossing.begin(*f, Left, Right, c._walkSpeed, c.NormalRight);
    if (Story_CarLocator* l = Locator.get()) l->Car = *f;
}

void Story_MovingCars::engineSound(float carX) {
    eng::AudioSource* s = _sourceSfx.get();
    const Story_CharacterMove* listener = Listener.get();
    if (s == nullptr || listener == nullptr) return;
    const float d = std::fabs(carX - listener->X());
    if (!sfxPlayed && d < DistanceBeforeCameraPlay) {
        sfxPlayed = true;
        if (!s->isPlaying()) s->Play();
    }
    // Once started, the volume is still updated when the car drives out of reach, where near
    // clamps to 0 and FarVolume is left. With the defaults, a car 6 units away has near 0.5 and a
    // volume of 0.15 + 0.85 * 0.5 = 0.575.
    if (sfxPlayed && DistanceBeforeCameraPlay > 0.0f) {
        const float near = 1.0f - std::clamp(d / DistanceBeforeCameraPlay, 0.0f, 1.0f);
        s->setVolume(FarVolume + (1.0f - FarVolume) * near);
    }
}

void Story_MovingCars::update() {
    if (m_waiting) return;
    eng::GameObject* f = figure();
    if (f == nullptr || !crossing.isLerp) return;
    const bool ended = crossing.step(*f, eng::Time::deltaTime());
    engineSound(f->transform().position().x);
    if (!ended) return;
    const int i = crossing.currentPasser;
    if (MovingCars[static_cast<std::size_t>(i)].obj) MovingCars[static_cast<std::size_t>(i)].obj->setActive(false);
    if (Story_CarLocator* l = Locator.get()) l->Car = nullptr;
    m_waiting = true;
    invoke(eng::bind(this, &Story_MovingCars::next), eng::Random::Range(Min, Max));
}

} // namespace game
