#pragma once
// Anonymous people crossing the street, one at a time, each after the last.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "game/story/street/Story_Crossing.h"

namespace game {

class Story_Passers final : public eng::Component {
public:
    struct Passer {
        eng::Ref<eng::GameObject> obj;
        eng::Ref<eng::GameObject> _trasnform; // the moved object; `obj` when unset
        float _walkSpeed = 1.0f;               // world units per second
        float NormalRight = 0.1f;              // x scale crossing to the right; also y and z
    };

    float Right = 10.0f;
    float Left = -10.0f;
    std::vector<eng::Ref<eng::GameObject>> Passerssss;
    std::vector<Passer> Passers;
    Story_Crossing crossing;

    // Authoring: one record per figure, walking 4 units a second at scale 1.
    void SetPasser();
    [[nodiscard]] int currentPasser() const { return crossing.currentPasser; }

    void requiredRefs(eng::RefCheck& check) const override {
        bool each = !Passers.empty();
        for (const Passer& p : Passers) each = each && static_cast<bool>(p.obj);
        if (!each) check.need("Passers", false);
    }
    void start() override;
    void update() override;

private:
    void next();
    [[nodiscard]] eng::GameObject* figure();
};

} // namespace game
