/*
 * Closes the day: the page shows the earnings and the best day, then pays the coins out after
 * ShowTime. Active works out the total and keeps the payable part in _coin. OnFinishShowingPage
 * then either commits the day with nothing to pay, pays directly, or lets flying coins call pay.
 * The buttons stay locked through canClick until one of these paths is done.
 */
#include "game/market/Market_UI_GameOver.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BoosterDB.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CoinVisualizer.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/MainManager.h"
#include "game/frame/StoryReplay.h"
#include "game/market/Market.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Record.h"
#include "game/text/MathHelper.h"
#include "game/text/PersianLang.h"

namespace game {

// One coin flies for each 50 earned, between 1 and 15: 40 gives 1, 120 gives 2 and 5000 gives 15.
int Market_UI_GameOver::FlyingCoins(int result) { return std::clamp(result / 50, 1, 15); }

std::string Market_UI_GameOver::ShareText(int share) {
    // A share of zero or less shows as a dash.
    return share < 1 ? std::string("-") : MathHelper::GetSignedStringWithComma(share);
}

std::string Market_UI_GameOver::EarnedText(int coins) {
    return MathHelper::GetSignedStringWithComma(coins);
}

std::string Market_UI_GameOver::DayLine(int day, int served, int lost) {
    return "روز " + std::to_string(day) + "  ·  " + std::to_string(served) + " مشتری راضی  ·  " + std::to_string(lost) +
           " مشتری ناراضی";
}

std::string Market_UI_GameOver::BestDayLine(int best, bool newRecord) {
    if (newRecord) return "بهترین روز تا امروز!";
    return "بهترین روز: " + MathHelper::GetStringWithComma(best) + " سکه";
}

void Market_UI_GameOver::Active() {
    Market* m = Market::Instance.get();
    // Locked before anything is shown, so a click cannot leave the page while the payment is still
    // pending.
    canClick = false;
    Root->setActive(true);
    _winSfx->Play();
    _doubleCoinObj->setActive(m != nullptr && m->IsBooster_DoubleCoin);
    const int f = m != nullptr ? m->GetFaridCut() : 0;
    const int j = m != nullptr ? m->GetJavadCut() : 0;
    auto set = [](const eng::Ref<eng::Text>& t, const std::string& s) {
        if (t) t->setText(s);
    };
    set(_itemsValueText, MathHelper::GetStringWithComma(m != nullptr ? m->itemTrashCoins : 0));
    set(_bagsValueText, MathHelper::GetStringWithComma(m != nullptr ? m->bagCoins : 0));
    set(_customersValueText, EarnedText(m != nullptr ? m->itemCoins : 0));
    set(_peykValueText, ShareText(f));
    set(_mascotValueText, ShareText(j));
    // A negative sum counts as 0, so the day's total never takes coins away.
    const int total = std::max(0, (m != nullptr ? m->CurrentCoin : 0) + f + j);
    set(_totalValueText, std::string(CoinWord) + MathHelper::GetStringWithComma(total));
    // Without a PersianLang instance the text is shown as it was built.
    auto shaped = [](const std::string& logical) {
        return PersianLang::Instance ? PersianLang::Instance->GetText(logical) : logical;
    };
    const Market_CustomerManager* cm = m != nullptr ? m->customerManager.get() : nullptr;
    set(_dayText, shaped(DayLine(std::max(1, MainManager::MarketPlayingCount()), cm != nullptr ? cm->ServedToday : 0,
                                 cm != nullptr ? cm->LostToday : 0)));
    // Shown only; the record is kept for the page and nothing else reads it.
    const int best = eng::PlayerPrefs::GetInt(BestDayKey, 0);
    // A replayed day pays nothing (the story paid its day once), and sets no record.
    const bool unpaid = StoryReplay::On();
    // Matching the best day is not a record: with a best of 300, a total of 300 leaves the badges
    // off and 301 turns them on.
    const bool record = total > best && total > 0 && !unpaid;
    if (record) eng::PlayerPrefs::SetInt(BestDayKey, total);
    // With nothing ever earned there is no best day to tell of.
    const int shownBest = std::max(best, total);
    set(_bestDayText, unpaid ? shaped(UnpaidLine) : shownBest > 0 ? shaped(BestDayLine(shownBest, record)) : std::string());
    // The line also stays visible on a replayed day, where it tells that the day is unpaid.
    if (_bestDayText) _bestDayText->gameObject().setActive(shownBest > 0 || unpaid);
    // The best-day badges are worn on a record day only.
    for (auto& p : _particlesObj)
        if (p) p->setActive(record);
    // A zero here sends OnFinishShowingPage down its path without payment or flying coins.
    _coin = unpaid ? 0 : total;
    // The record gets the full total even on a replayed day, when _coin is 0.
    Market_Record::Run().CloseDay(total);
    invoke([this] { OnFinishShowingPage(); }, ShowTime);
}

void Market_UI_GameOver::Deactive() {
    Root->setActive(false);
}

void Market_UI_GameOver::pay() {
    int amount = _coin;
    Market* m = Market::Instance.get();
    if (m != nullptr && m->IsBooster_DoubleCoin) {
        // The factor applies to the payment alone: a _coin of 200 and a Value of 2 add 400, while
        // the total on the page and the number of flying coins come from the 200.
        if (const auto* b = BoosterDB::Instance().GetBooster(BoosterDB::BoosterType::DoubleCoin)) amount *= b->Value;
    }
    // The worked day travels with the coins as one unit. Without a CoinSystem it is committed
    // here, so the day still counts.
    const UserData::Unit day = MainManager::Instance ? MainManager::Instance->DayWorkedUnit() : UserData::Unit{};
    if (CoinSystem::Instance) CoinSystem::Instance->AddCoin(amount, false, day);
    else day.Commit();
    canClick = true;
}

void Market_UI_GameOver::OnFinishShowingPage() {
    if (CoinSystem::Instance) CoinSystem::Instance->SetState(CoinSystem::VisibilityState::IsShowen);
    if (_coin <= 0) {
        // A day that pays nothing must still be stored as worked, and the buttons must still open.
        if (MainManager::Instance) MainManager::Instance->DayWorkedUnit().Commit();
        canClick = true;
        return;
    }
    CoinVisualizer* cv = CoinVisualizer::Instance.get();
    // The flight needs both the visualizer and the coin counter as its target; if either is
    // absent, the payment is made without it.
    if (cv == nullptr || !CoinSystem::Instance) {
        pay();
        return;
    }
    const eng::Vec2 from = _coinSpawnRect ? _coinSpawnRect->positionOnCanvas() : eng::Vec2{};
    // pay is handed over as the callback, so the coins are added and the buttons unlocked only
    // when it is called.
    cv->ShowCoinFromUI("GameOverCoin", from, CoinSystem::Instance->CoinPos.get(), FlyingCoins(_coin), eng::bind(this, &Market_UI_GameOver::pay));
}

void Market_UI_GameOver::OnResetClick() {
    // Both buttons wait for canClick, since opening another scene earlier could cut off the
    // pending payment.
    if (canClick && MainManager::Instance) MainManager::Instance->PlayMarketGame();
}

void Market_UI_GameOver::OnGoNeighborhood() {
    if (canClick && MainManager::Instance) MainManager::Instance->PlayStory();
}

void Market_UI_GameOver::update() {
    if (!_light) return;
    eng::Vec3 e = _light->transform().localEulerAngles();
    // Scaling by the frame time keeps the light's turning speed the same at any frame rate.
    e.z += _lightRotateSpeed * eng::Time::deltaTime();
    _light->transform().setLocalEulerAngles(e);
}

} // namespace game
