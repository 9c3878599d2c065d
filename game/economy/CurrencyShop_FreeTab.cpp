/*
 * Hands out free coins for watching an ad, visiting two social pages and sharing the game. The ad
 * part is a three-state machine: Refresh picks the state from the cool-down and the ad's
 * availability, update counts time in the two waiting states, and a finished ad restarts the
 * cool-down. A visit is judged by focus: a click starts a watch, losing focus marks the player as
 * gone, and the return pays if enough time has passed. Visits and sharing pay once each, guarded
 * by stored flags, while ads can pay again.
 */
#include "game/economy/CurrencyShop_FreeTab.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CurrencyShop.h"
#include "game/frame/MainManager.h"
#include "game/frame/NecessaryInfo.h"
#include "game/frame/UserData.h"
#include "game/services/InterestialAdManager.h"
#include "game/services/MobileShare.h"
#include "game/text/MathHelper.h"
#include "game/ui/MessageBox.h"

namespace game {

namespace {
void setActive(const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
// Takes a pointer to member so that one helper serves every reward field; without a NecessaryInfo
// the reward is 100 coins.
int coinsFor(int NecessaryInfo::*field) { return NecessaryInfo::Instance ? (*NecessaryInfo::Instance).*field : 100; }
bool adAvailable() { return InterestialAdManager::Instance && InterestialAdManager::Instance->IsAdAvailable(); }
} // namespace

bool CurrencyShop_FreeTab::TelegramEarned() { return UserData::GetBool(TelegramEarnedKey, false); }
void CurrencyShop_FreeTab::SetTelegramEarned(bool v) { UserData::SetBool(TelegramEarnedKey, v); }
bool CurrencyShop_FreeTab::InstagramEarned() { return UserData::GetBool(InstagramEarnedKey, false); }
void CurrencyShop_FreeTab::SetInstagramEarned(bool v) { UserData::SetBool(InstagramEarnedKey, v); }
bool CurrencyShop_FreeTab::ShareEarned() { return UserData::GetBool(ShareEarnedKey, false); }
void CurrencyShop_FreeTab::SetShareEarned(bool v) { UserData::SetBool(ShareEarnedKey, v); }

// Replaces each '*' of the template with the plain number, so with a reward of 50 "+*" would
// become "+50".
std::string CurrencyShop_FreeTab::RewardLine(int reward) {
    std::string out;
    for (const char* p = AdRewardLine; *p != '\0'; ++p) {
        if (*p == '*') out += std::to_string(reward);
        else out += *p;
    }
    return out;
}

float CurrencyShop_FreeTab::adDelay() {
    const float d = MainManager::Instance ? MainManager::Instance->AdReward_Delay : 0.0f;
    // NaN compares false with everything, so the sign test alone would let it through, and the
    // comparison in Refresh would then never come true. Infinity would likewise keep the timer
    // running forever.
    if (d < 0.0f || !std::isfinite(d)) {
        eng::Log::error("free coins: the ad cool-down AdReward_Delay " + std::to_string(d) + " is not a time; no cool-down");
        return 0.0f;
    }
    return d;
}

// The subscription is what drives OnApplicationFocus; without it no visit would ever be paid.
void CurrencyShop_FreeTab::awake() {
    (void)eng::Application::onFocusChanged().subscribe(gameObject(), eng::bind(this, &CurrencyShop_FreeTab::OnApplicationFocus));
}

void CurrencyShop_FreeTab::start() {
    TelegramCoinTex->setText(std::string(SocialCoinsPrefix) + MathHelper::GetStringWithComma(coinsFor(&NecessaryInfo::FreeCoin_Telegram)));
    // Only the Instagram text may be absent; the Telegram and share texts must be set before start
    // runs.
    if (InstagramCoinText)
        InstagramCoinText->setText(std::string(SocialCoinsPrefix) + MathHelper::GetStringWithComma(coinsFor(&NecessaryInfo::FreeCoin_Instagram)));
    ShareCoinText->setText(std::string(SocialCoinsPrefix) + MathHelper::GetStringWithComma(coinsFor(&NecessaryInfo::FreeCoin_Share)));
}

void CurrencyShop_FreeTab::onEnable() {
    // Runs at each enabling, so the ad state is worked out afresh whenever the page comes back.
    // Without a MainManager there is nothing to read yet.
    if (MainManager::Instance) Refresh();
}

void CurrencyShop_FreeTab::Refresh() {
    const int reward = MainManager::Instance ? MainManager::Instance->AdReward_Reward : 100;
    Ad_RewardCoinText->setText(std::string(AdCoinsPrefix) + MathHelper::GetStringWithComma(reward));
    const float last = MainManager::Instance ? MainManager::Instance->AdReward_LastTime : 0.0f;
    // Both values are seconds on the Time::time() clock. With a last ad at 100 and a delay of 60
    // the next is ready at 160, so at 130 the timer starts from 30.
    const float readyAt = last + adDelay();
    if (eng::Time::time() >= readyAt) {
        setActive(Ad_Timer, false);
        if (adAvailable()) {
            CurrentState = AdState::Availble;
            setActive(Ad_NotAvailble, false);
            setActive(AdAvailble, true);
        } else {
            // currentTimer has two meanings: here it counts up towards the next retry, in the
            // Timer state it counts down to zero.
            currentTimer = 0.0f;
            CurrentState = AdState::NotAvailble;
            setActive(Ad_NotAvailble, true);
            setActive(AdAvailble, false);
        }
    } else {
        CurrentState = AdState::Timer;
        setActive(Ad_NotAvailble, false);
        setActive(AdAvailble, false);
        setActive(Ad_Timer, true);
        currentTimer = readyAt - eng::Time::time();
    }
    setActive(InstagramTick, InstagramEarned());
    setActive(TelegramTick, TelegramEarned());
    setActive(ShareTick, ShareEarned());
}

void CurrencyShop_FreeTab::update() {
    switch (CurrentState) {
    case AdState::Timer:
        currentTimer -= eng::Time::deltaTime();
        Ad_TimerText->setText(MathHelper::GetTimeString(static_cast<int>(std::nearbyint(currentTimer))));
        // Refresh decides again from the clock, not from this running sum. If the sum reached zero
        // slightly early, it stays in Timer with the true remainder.
        if (currentTimer <= 0.0f) Refresh();
        break;
    case AdState::NotAvailble:
        currentTimer += eng::Time::deltaTime();
        // Asks again for an ad about every ten seconds instead of every frame.
        if (currentTimer > 10.0f) {
            currentTimer = 0.0f;
            Refresh();
        }
        break;
    case AdState::Availble: break;
    }
}

void CurrencyShop_FreeTab::OnClickShowAd() {
    // The ad may have gone since the state was set, so it is asked for again. A true answer also
    // proves that the manager used below exists.
    if (CurrentState != AdState::Availble || !adAvailable()) {
        Refresh();
        return;
    }
    InterestialAdManager::Instance->ShowAd(eng::bind(this, &CurrencyShop_FreeTab::onAdDone), AdPlace, false);
}

void CurrencyShop_FreeTab::onAdDone(AdShowResult result, const std::string& /*name*/) {
    const int reward = MainManager::Instance ? MainManager::Instance->AdReward_Reward : 100;
    if (result == AdShowResult::Showed || result == AdShowResult::Installed) {
        // The cool-down starts when the ad ends, not when the coins are paid, so the Refresh below
        // already sees it. A cancelled ad leaves the time untouched and can be retried at once.
        if (MainManager::Instance) MainManager::Instance->AdReward_LastTime = eng::Time::time();
        // Holds the reward by value, so the amount paid matches the one named in the message even
        // if the setting changes meanwhile. With a message box the payment is handed over as its
        // callback; without one it runs immediately.
        auto pay = eng::bindFn(this, [reward] {
            if (CoinSystem::Instance) CoinSystem::Instance->AddCoin(reward, false);
        });
        if (MessageBox::Instance) MessageBox::Instance->ShowMessage(RewardLine(reward), "", pay);
        else pay();
    } else if (result == AdShowResult::CancelledByUser) {
        if (MessageBox::Instance) MessageBox::Instance->ShowMessage(AdCancelledLine1, AdCancelledLine2, nullptr);
    }
    Refresh();
}

// Has to run before the link is opened, because focus can be lost during that call and would go
// unnoticed. A new click replaces any visit still being watched.
void CurrencyShop_FreeTab::watchVisit(int type) {
    currentType = type;
    startTime = CurrencyShop::NowTicks();
    checkingFocus = true;
    isOut = false;
}

void CurrencyShop_FreeTab::OnTelegramClick() {
    watchVisit(2);
    (void)eng::Services::urlOpener().open(TelegramURL);
}

void CurrencyShop_FreeTab::OnInstagramClick() {
    watchVisit(1);
    (void)eng::Services::urlOpener().open(InstagramURL);
}

void CurrencyShop_FreeTab::OnApplicationFocus(bool focus) {
    if (!focus) {
        // Only a loss of focus during a watch counts; others leave no trace.
        if (checkingFocus) isOut = true;
        return;
    }
    if (!(isOut && checkingFocus)) return;
    // One return settles the watch, even when it came too soon; the player must then click again.
    checkingFocus = false;
    // Counted from the click, not from the loss of focus: 50,000,000 ticks make 5 seconds. Exactly
    // SecondToConfirm is still too short.
    const double away = static_cast<double>(CurrencyShop::NowTicks() - startTime) / static_cast<double>(CurrencyShop::TicksPerSecond);
    if (away <= static_cast<double>(SecondToConfirm)) return;
    if (currentType == 2) {
        // A repeated visit goes through the same steps but pays nothing once the flag is stored.
        if (!TelegramEarned()) {
            SetTelegramEarned(true);
            if (CoinSystem::Instance) CoinSystem::Instance->AddCoin(coinsFor(&NecessaryInfo::FreeCoin_Telegram), false);
        }
    } else if (currentType == 1) {
        if (!InstagramEarned()) {
            SetInstagramEarned(true);
            if (CoinSystem::Instance) CoinSystem::Instance->AddCoin(coinsFor(&NecessaryInfo::FreeCoin_Instagram), false);
        }
    }
    Refresh();
}

void CurrencyShop_FreeTab::OnShareClick() {
    // The store chosen here decides both the picture and the text; without a NecessaryInfo the
    // general pair is used.
    const bool myket = NecessaryInfo::Instance && NecessaryInfo::Instance->Store == static_cast<int>(TargetStore::Myket);
    const std::string& image = myket ? ImageForShareMyket : ImageForShare;
    const std::string& body = myket ? ShareDescMyket : ShareDesc;
    if (!MobileShare::Instance) {
        eng::Log::error("free coins: no share component to share with");
        return;
    }
    MobileShare::Instance->Share(image, ShareSubject, body, eng::bindFn(this, [this](bool shared) {
                                     // Tested in the answer and not before sharing, so the player
                                     // can share as often as they like but is paid only the first
                                     // time.
                                     if (!shared || ShareEarned()) return;
                                     SetShareEarned(true);
                                     if (CoinSystem::Instance) CoinSystem::Instance->AddCoin(coinsFor(&NecessaryInfo::FreeCoin_Share), false);
                                     Refresh();
                                 }));
}

} // namespace game
