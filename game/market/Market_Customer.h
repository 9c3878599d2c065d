#pragma once
// A customer's figure: walks between the door and the counter, shows anger,
// and speaks its lines (silent when it is a figure telling a story).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/dialogue/NpcVoice.h"

namespace eng {
class AudioSource;
}

namespace game {

class Market_Pose;

class Market_Customer final : public eng::Component {
public:
    eng::Ref<Market_Pose> Anim; // bools "Angry", "Walk"
    eng::Ref<NpcVoice> MyVoice;
    eng::Ref<eng::AudioSource> AngrySfx; // when he loses his patience
    std::string IconSprite; // the face on the time board
    std::string DisplayName;
    bool IsTellingStory = false;
    float Speed = 3.0f;
    bool goRight = false;
    bool goLeft = false;
    bool isMoving = false;
    std::function<void()> end_MoveToPos;
    float targetAutoWalk = 0.0f;

    void Active(eng::Vec3 spawnPos);
    void Deactive();
    void SetAngry();
    void MoveToPos(float x, std::function<void()> end);
    void PlayVoice(NpcVoice::VoiceType type);

    void update() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("Anim", Anim).need("MyVoice", MyVoice); }
};

} // namespace game
