#pragma once
// The player's character on the street: walks left and right inside the
// street's limits while a direction flag is set, faces where it walks, plays
// footsteps and shows the day's wind; or walks by itself to a requested x.
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
}

namespace game {

class Story_CharacterBody;

enum class Story_WindType : int { None = 0, Right = 1, Left = 2 };

class Story_CharacterMove final : public eng::Component {
public:
    eng::Ref<Story_CharacterBody> MyDriver;
    bool isAutoMove = false;
    bool goRight = false;
    bool goLeft = false;
    float limitMinX = -10.0f;
    float limitMaxX = 10.0f;
    // How far inside the street's limits the body stops: the camera stops at
    // the limits, so a body walking to them would be cut in half by the edge.
    float LimitInset = 0.0f;
    bool isWind = false;
    bool isWindRight = false;
    eng::Ref<eng::AudioSource> _sfxSource;
    std::vector<eng::AudioClipPtr> FootStetpSfxs;
    bool footstepPlaying = false;
    std::function<void()> end_MoveToPos;
    float targetAutoWalk = 0.0f;

    void Active(eng::Vec3 pos);
    void SetWind(Story_WindType wind);
    void SetForward(bool lookRight);
    // Walks to x and calls `end` on arrival. A target beyond a limit ends the
    // walk at the limit; a step that jumps over the target ends it there too.
    void MoveToPos(float x, std::function<void()> end = {});
    void StopMoveToPos();
    void OnClickRight_Down();
    void OnClickRight_Up();
    void OnClickLeft_Down();
    void OnClickLeft_Up();
    void playFootStep();
    void endFootStep() { footstepPlaying = false; }

    [[nodiscard]] float X() const;

    void update() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("MyDriver", MyDriver); }

private:
    void setAnimBool(const char* name, bool v) const;
    void arrive();
};

} // namespace game
