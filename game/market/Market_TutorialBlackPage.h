#pragma once
// The dimming overlay behind two of the guided day's conversations. Hiding
// plays its "Off" animation and takes the object away once it has faded.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
}

namespace game {

class Market_Pose;

class Market_TutorialBlackPage final : public eng::Component {
public:
    // Authored; filled from the component's own object when left empty.
    eng::Ref<eng::GameObject> _obj;
    eng::Ref<Market_Pose> _anim;
    float FadeTime = 0.5f;

    void awake() override { Validate(); }
    void start() override { SetActive(false, true); }
    void onDestroy() override { stopFade(); }

    void Validate();
    // `force`: at once, stopping a running fade (which would otherwise take a
    // freshly shown overlay away again).
    void SetActive(bool active, bool force);
    [[nodiscard]] bool IsFading() const { return _fade != 0; }

    void requiredRefs(eng::RefCheck& check) const override { check.need("_obj", _obj).need("_anim", _anim); }

private:
    void stopFade();

    eng::TimerId _fade = 0;
};

} // namespace game
