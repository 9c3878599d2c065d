#pragma once
// Cars driving past, one at a time with a pause between them. A car's engine
// starts once it comes within reach of the player and grows louder as it
// nears (the source plays on the mixer's "Car" group); an edge arrow follows
// the car on the way.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "game/story/street/Story_Crossing.h"

namespace eng {
class AudioSource;
}

namespace game {

class Story_CarLocator;
class Story_CharacterMove;

class Story_MovingCars final : public eng::Component {
public:
    struct CityCar {
        eng::Ref<eng::GameObject> obj;
        eng::Ref<eng::GameObject> _trasnform; // the moved object; `obj` when unset
        float _walkSpeed = 1.0f;
        float NormalRight = 0.1f;
    };

    float Right = 20.0f;
    float Left = -20.0f;
    std::vector<eng::Ref<eng::GameObject>> Passerssss;
    std::vector<CityCar> MovingCars;
    Story_Crossing crossing;
    float Min = 2.0f; // seconds between two cars
    float Max = 5.0f;
    eng::Ref<eng::AudioSource> _sourceSfx;
    float DistanceBeforeCameraPlay = 12.0f; // world units
    // How loud the engine is at the edge of that reach; it rises to full beside the player.
    float FarVolume = 0.15f;
    bool sfxPlayed = false;
    // The one whose distance sets the engine's loudness: the player's character, handed
    // down by the street's builder. Without it the cars drive by in silence.
    eng::Ref<Story_CharacterMove> Listener;
    // The arrow that follows the car on its way (optional).
    eng::Ref<Story_CarLocator> Locator;

    void SetPasser();
    [[nodiscard]] int currentPasser() const { return crossing.currentPasser; }
    // The car on its way, or null between two cars.
    [[nodiscard]] eng::GameObject* CurrentCar();

    void requiredRefs(eng::RefCheck& check) const override {
        bool each = !MovingCars.empty();
        for (const CityCar& c : MovingCars) each = each && static_cast<bool>(c.obj);
        if (!each) check.need("MovingCars", false);
        check.need("_sourceSfx", _sourceSfx);
    }
    void start() override;
    void update() override;

private:
    void next();
    void engineSound(float carX);
    [[nodiscard]] eng::GameObject* figure();
    bool m_waiting = false;
};

} // namespace game
