/*
 * Plays one camera flash and hands its stored callback out a single time. Active stores the
 * callback, shows the object and starts a fallback timer; OnFlash consumes the callback, and
 * OnEndFlashAnimation stops the timer and hides the object.
 */
#include "game/story/photo/Story_Minigame_TakePhoto_Flash.h"

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void Story_Minigame_TakePhoto_Flash::awake() {
    bindAction("OnFlash", eng::bind(this, &Story_Minigame_TakePhoto_Flash::OnFlash));
    bindAction("OnEndFlashAnimation", eng::bind(this, &Story_Minigame_TakePhoto_Flash::OnEndFlashAnimation));
}

void Story_Minigame_TakePhoto_Flash::Active(std::function<void()> onEnd) {
    _onEnd = std::move(onEnd);
    gameObject().setActive(true);
    // Without this, the timer of an earlier flash would cut the new one short.
    if (m_fallback != 0) cancelInvoke(m_fallback);
    // Delayed calls run while the object is off, so this fires even if the flash is switched off.
    m_fallback = invoke(eng::bind(this, &Story_Minigame_TakePhoto_Flash::fallback), kFallbackSeconds);
}

void Story_Minigame_TakePhoto_Flash::OnFlash() {
    std::function<void()> end = std::move(_onEnd);
    // A moved-from std::function has no guaranteed state, so it is cleared for Pending(). Clearing
    // before the call also lets the callback start another flash.
    _onEnd = nullptr;
    if (end) end();
}

void Story_Minigame_TakePhoto_Flash::OnEndFlashAnimation() {
    if (m_fallback != 0) cancelInvoke(m_fallback);
    m_fallback = 0;
    gameObject().setActive(false);
}

void Story_Minigame_TakePhoto_Flash::fallback() {
    m_fallback = 0;
    if (Pending()) {
        eng::Log::warning("Story_Minigame_TakePhoto_Flash on " + gameObject().name() + ": the flash animation never called OnFlash; the shot is taken anyway");
        OnFlash();
    }
    OnEndFlashAnimation();
}

} // namespace game
