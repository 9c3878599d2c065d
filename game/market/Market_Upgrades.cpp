/*
 * Keeps each shop part on its bought look and blinks the one being previewed. The bought index
 * lives in PlayerPrefs, is read anew at each use and goes up by one after a paid purchase.
 * UpdateStates and ShowNextState each switch on one look and the others off; the second also
 * records its look as highlighted, which update fades until UpdateStates ends it. start runs Init
 * first, since a look without a glow is not highlighted.
 */
#include "game/market/Market_Upgrades.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Graphic.h"
#include "engine/world/GlowOutline.h"
#include "engine/world/SpriteRenderer.h"
#include "game/dialogue/PlayerVoice.h"
#include "game/economy/CoinSystem.h"
#include "game/market/Market.h"

namespace game {

namespace {
void setAlpha(eng::GameObject* g, float a) {
    if (g == nullptr) return;
    for (eng::Graphic* gr : g->getComponentsInChildren<eng::Graphic>()) gr->setAlpha(a);
}
} // namespace

// A part with nothing saved reads 0, so its first look is owned from the start.
int Market_Upgrades::Upgrade::CurrentIndex() const { return eng::PlayerPrefs::GetInt(Key(), 0); }
void Market_Upgrades::Upgrade::SetCurrentIndex(int v) const { eng::PlayerPrefs::SetInt(Key(), v); }

void Market_Upgrades::Upgrade::Init() {
    for (auto& s : States) {
        // A glow that is already set is kept, which also makes a second Init harmless.
        if (!s.Obj || s.Glow) continue;
        if (s.Obj->getComponent<eng::SpriteRenderer>() == nullptr) continue;
        s.Glow = s.Obj->addComponent<eng::GlowOutline>();
        s.Glow->setEnabled(false);
    }
}

void Market_Upgrades::Upgrade::UpdateStates() {
    StopHighlight();
    if (States.empty()) return;
    // Holds a saved index that is past the end to the last look: 5 with three looks shows look 2.
    // The empty case has to leave earlier, as the upper limit would be -1.
    const int shown = std::min(CurrentIndex(), static_cast<int>(States.size()) - 1);
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i].Obj) States[i].Obj->setActive(static_cast<int>(i) == shown);
}

void Market_Upgrades::Upgrade::ShowNextState() {
    if (States.empty()) return;
    // On the last look this gives that look itself: index 2 of three yields min(3, 2) = 2. An
    // earlier highlight is not ended here, so UpdateStates should run first, as the panel's
    // Refresh does through RefreshAll.
    const int next = std::min(CurrentIndex() + 1, static_cast<int>(States.size()) - 1);
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i].Obj) States[i].Obj->setActive(static_cast<int>(i) == next);
    State& s = States[static_cast<std::size_t>(next)];
    SetHighlightActive(s.Obj.get(), s.Glow.get());
}

// The price paid is that of look i, the one being left, for moving to i + 1. The callback keeps a
// pointer to this element of Upgrades, so that vector must not be resized before UseCoin has
// answered.
void Market_Upgrades::Upgrade::OnBuyCurrentState(const std::function<void(bool)>& onResult) {
    const int i = CurrentIndex();
    if (i < 0 || i >= static_cast<int>(States.size()) - 1 || !CoinSystem::Instance) {
        if (onResult) onResult(false);
        return;
    }
    CoinSystem::Instance->UseCoin(States[static_cast<std::size_t>(i)].Price, true, [this, i, onResult](bool ok) {
        if (ok) {
            if (Market::Instance)
                if (PlayerVoice* v = Market::Instance->GetPlayerVoice()) v->Play(PlayerVoice::VoiceType::UpgradeMarket);
            // Saved before onResult is called, so the listener already reads the new index.
            SetCurrentIndex(i + 1);
        }
        if (onResult) onResult(ok);
    });
}

eng::Vec3 Market_Upgrades::Upgrade::GetCurrentPos() const {
    if (States.empty()) return CameraPos;
    const int i = std::min(CurrentIndex(), static_cast<int>(States.size()) - 1);
    const auto& obj = States[static_cast<std::size_t>(i)].Obj;
    return obj ? obj->transform().position() : CameraPos;
}

void Market_Upgrades::Upgrade::SetHighlightActive(eng::GameObject* obj, eng::GlowOutline* glow) {
    // Without a glow nothing is recorded, so the look is shown but does not blink.
    if (glow == nullptr) return;
    highlightObj = obj;
    highlightGlow = glow;
    glow->setEnabled(true);
    setAlpha(obj, 1.0f);
}

void Market_Upgrades::Upgrade::StopHighlight() {
    if (!highlightObj || !highlightGlow) return;
    highlightGlow->setEnabled(false);
    // The blink can stop at any alpha, even 0, and the object may stay in view, so it is made
    // opaque again.
    setAlpha(highlightObj.get(), 1.0f);
    highlightObj = nullptr;
    highlightGlow = nullptr;
}

void Market_Upgrades::start() {
    for (auto& u : Upgrades) u.Init();
    RefreshAll();
}

void Market_Upgrades::onDestroy() {
    // Leaves Instance alone if another component's awake has taken it over.
    if (Instance.get() == this) Instance = nullptr;
}

void Market_Upgrades::RefreshAll() {
    for (auto& u : Upgrades) u.UpdateStates();
}

void Market_Upgrades::update() {
    // The highlighted look blinks: alpha 1 -> 0 -> 1, 0.4 s each way.
    m_blink += eng::Time::unscaledDeltaTime();
    // The phase runs from 0 to 2 over 0.8 s: at 0.2 s it is 0.5 and alpha 0.5, at 0.4 s alpha is
    // 0, and at 0.6 s the phase of 1.5 gives 0.5 again. Unscaled time keeps the blink going when
    // game time is slowed or stopped.
    const float phase = std::fmod(m_blink, 0.8f) / 0.4f;
    const float a = phase <= 1.0f ? 1.0f - phase : phase - 1.0f;
    for (auto& u : Upgrades)
        if (u.highlightObj && u.highlightGlow) setAlpha(u.highlightObj.get(), a);
}

} // namespace game
