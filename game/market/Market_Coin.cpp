/*
 * Runs one coin's life: Active shows it and stores the payment callback, a tap or the timer in
 * update leads to End, and half a second later Deactive hides it and frees it for another payment.
 */
#include "game/market/Market_Coin.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/market/Market.h"
#include "game/market/Market_Pose.h"

namespace game {

void Market_Coin::Active(std::function<void()> end) {
    isEnded = false;
    currentTime = 0.0f;
    _end = std::move(end);
    gameObject().setActive(true);
}

void Market_Coin::End() {
    if (isEnded) return;
    // Set before the payment runs, so a tap and the timer cannot both collect the same coin.
    isEnded = true;
    _sfx->Play();
    Anim->SetTrigger("Click");
    auto end = std::move(_end);
    _end = nullptr;
    if (end) end();
    invoke([this] { Deactive(); }, 0.5f);
}

void Market_Coin::Deactive() { gameObject().setActive(false); }

bool Market_Coin::IsActive() const { return gameObject().activeSelf(); }

void Market_Coin::update() {
    if (isEnded) return;
    currentTime += eng::Time::deltaTime();
    if (currentTime >= time) End();
}

void Market_Coin::onTouchDown() {
    if (Market::Instance && Market::Instance->PointerOnUI()) return;
    End();
}

} // namespace game
