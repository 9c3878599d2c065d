/*
 * Flies one coin in a straight line over the canvas, a step per frame. Active stores the flight
 * and switches the object on; update advances it until the progress reaches 1, then puts the coin
 * on the target and reports.
 */
#include "game/economy/CoinVisualizer_Coin.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

eng::GameObject& CoinVisualizer_Coin::rootObject() const { return Root ? *Root : gameObject(); }

eng::RectTransform& CoinVisualizer_Coin::rect() const {
    return MyRectTransform ? *MyRectTransform : eng::RectTransform::of(rootObject());
}

bool CoinVisualizer_Coin::IsFree() const { return !rootObject().activeSelf(); }

eng::Vec2 CoinVisualizer_Coin::targetPoint() {
    if (tTransform) m_lastTarget = tTransform->positionOnCanvas();
    return m_lastTarget;
}

void CoinVisualizer_Coin::Active(const std::string& id, eng::Vec2 startPos, eng::RectTransform* targetPos, float /*depth*/,
                                 float time, std::function<void(const std::string& id)> onEnd) {
    _id = id;
    Active_OnEnd = std::move(onEnd);
    tTransform = targetPos;
    // With a null target the coin stays at its start instead of heading for the previous flight's
    // target.
    m_lastTarget = startPos;
    (void)targetPoint();
    _startPos = startPos;
    rect().setPositionOnCanvas(_startPos);
    lerpT = 0.0f;
    lerpF = 0.0f;
    lerpD = time;
    rootObject().setActive(true);
    isLerp = true;
    MyAudio->Play();
}

void CoinVisualizer_Coin::Deactive() {
    isLerp = false;
    rootObject().setActive(false);
}

void CoinVisualizer_Coin::update() {
    const float scale = eng::Time::timeScale();
    timeScale = scale > 0.0f ? 1.0f / scale : 1.0f;
    if (!isLerp) return;
    lerpT += eng::Time::deltaTime() * timeScale;
    // A duration of zero or less lands the coin on its first update.
    lerpF = lerpD > 0.0f ? lerpT / lerpD : 1.0f;
    const eng::Vec2 target = targetPoint();
    if (lerpF >= 1.0f) {
        rect().setPositionOnCanvas(target);
        isLerp = false;
        // Switched off before the callback, so IsFree already answers true while the callback
        // runs.
        Deactive();
        if (Active_OnEnd) Active_OnEnd(_id);
        return;
    }
    rect().setPositionOnCanvas(eng::Vec2::lerp(_startPos, target, lerpF));
}

} // namespace game
