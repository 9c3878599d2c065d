/*
 * Shows and hides an overlay, at once or with a fade. A nonzero _fade means a hide is still
 * waiting on its timer.
 */
#include "game/market/Market_TutorialBlackPage.h"

#include "engine/core/GameObject.h"
#include "game/market/Market_Pose.h"

namespace game {

void Market_TutorialBlackPage::Validate() {
    if (!_obj) _obj = gameObject();
    if (!_anim) _anim = getComponent<Market_Pose>();
}

void Market_TutorialBlackPage::stopFade() {
    if (_fade != 0) cancelInvoke(_fade);
    _fade = 0;
}

void Market_TutorialBlackPage::SetActive(bool active, bool force) {
    Validate();
    if (force) {
        stopFade();
        _obj->setActive(active);
        return;
    }
    if (!active) {
        // A second hide during a fade is ignored, so the timer is not restarted, and an overlay
        // already hidden plays nothing.
        if (_fade != 0 || !_obj->activeSelf()) return;
        _anim->SetTrigger("Off");
        _fade = invoke([this] {
            _fade = 0;
            _obj->setActive(false);
        }, FadeTime);
        return;
    }
    // A pending hide would switch the overlay off again after it is shown.
    stopFade();
    // Hidden first, so that showing plays the overlay's appearance from its start.
    _obj->setActive(false);
    _obj->setActive(true);
}

} // namespace game
