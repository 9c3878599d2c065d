/*
 * Runs the customers' cycle as a chain of callbacks and flags. StartGame calls MakeCustomer, which
 * picks a figure and a list and sends the figure to the counter; onArrive opens the boards and
 * lets update run the patience clock. GiveBag marks goods off, and a full list leads through
 * RefreshForEnd to a payment and CustomerLeave, which a timeout or GameOver also reaches.
 * onLeftShop then frees the place and, outside the tutorial, schedules the next customer.
 * MakeCustomer resets the state flags, so they describe one customer at a time.
 */
#include "game/market/Market_CustomerManager.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/dialogue/PlayerVoice.h"
#include "game/economy/BoosterDB.h"
#include "game/frame/MainManager.h"
#include "game/market/Market.h"
#include "game/market/Market_Coin.h"
#include "game/market/Market_Customer.h"
#include "game/market/Market_CustomerInfo.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_Record.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_TimeBoard.h"
#include "game/market/Market_Tutorial.h"

namespace game {

namespace {
// Stays silent when the market, its seller or the voice is not there.
void sellerSays(PlayerVoice::VoiceType type) {
    if (Market::Instance && Market::Instance->seller && Market::Instance->seller->Voice)
        Market::Instance->seller->Voice->Play(type);
}
// An unset marker counts as the origin.
eng::Vec3 posOf(const eng::Ref<eng::GameObject>& g) { return g ? g->transform().position() : eng::Vec3{}; }
} // namespace

void Market_CustomerManager::ApplyPace(const Market_Pace& pace, int day) {
    const Market_Pace::Day d = pace.ForDay(day);
    const float patience = d.Patience * DayPatience;
    MinBaseWaitTime = pace.MinPatience * patience;
    MaxBaseWaitTime = pace.MaxPatience * patience;
    ItemWaitTime = pace.PatiencePerGood * patience;
    WrongPenaltyTime = pace.WrongPenalty;
    for (auto& c : Customers) c->Speed = pace.WalkSpeed * d.Walk;
    // Set apart from the loop because start calls this before Farid may join Customers.
    Farid->Speed = pace.WalkSpeed * d.Walk;
}

void Market_CustomerManager::start() {
    if (Pace) ApplyPace(*Pace, std::max(1, MainManager::MarketPlayingCount()));
    MinBaseWaitTime *= DayPatience;
    MaxBaseWaitTime *= DayPatience;
    ItemWaitTime *= DayPatience;
    _lastCustomers.clear();
    // Hides the board at once, without the animation and delay of Deactive.
    CustomerInfo->OnEndDeactive();
    isCustomerOn = isCustomerReady = false;
    TimeBoard->Deactive();
    for (auto& c : Coins) c->Deactive();
    if (MainManager::Instance && MainManager::Instance->GetFaridBuyDone(0)) {
        // Added before the loop below, so he too starts hidden until MakeCustomer picks him.
        Customers.push_back(Farid);
    } else {
        Farid->gameObject().setActive(false);
    }
    for (auto& c : Customers) c->gameObject().setActive(false);
    if (TutorialCustomer) TutorialCustomer->gameObject().setActive(false);
}

void Market_CustomerManager::onDestroy() {
    // Clears the shared reference only while it still points here, so a manager that has since
    // taken it over in awake keeps it.
    if (Instance.get() == this) Instance = nullptr;
}

Market_Customer* Market_CustomerManager::ChooseCustomer() {
    const int n = static_cast<int>(Customers.size());
    if (n == 0) return nullptr;
    // Holds indices into Customers. Once as many picks are stored as there are figures, a new
    // round begins, and its first pick may be the figure that came last.
    if (static_cast<int>(_lastCustomers.size()) >= n) _lastCustomers.clear();
    auto used = [this](int p) { return std::find(_lastCustomers.begin(), _lastCustomers.end(), p) != _lastCustomers.end(); };
    int p = eng::Random::Range(0, n);
    // Redraws while the pick was used in this round. The cap, 7 redraws for three figures, makes
    // the loop end even when the draws keep hitting used ones.
    for (int tries = 0; tries < 2 * n + 1 && used(p); ++tries) p = eng::Random::Range(0, n);
    _lastCustomers.push_back(p);
    return Customers[static_cast<std::size_t>(p)].get();
}

int Market_CustomerManager::GetRandomItemCount() const {
    const int c = MainManager::MarketPlayingCount();
    if (c == 1) return 1;
    // The upper bound is exclusive, as the index draw in ChooseCustomer relies on: one or two
    // goods below a count of 6, one to three from then on. ExtraGoods comes on top, but not at a
    // count of 1, which returned above.
    return (c < 6 ? eng::Random::Range(1, 3) : eng::Random::Range(1, 4)) + ExtraGoods;
}

void Market_CustomerManager::StartGame() {
    isActive = true;
    MakeCustomer(-1);
}

void Market_CustomerManager::MakeCustomer(int itemCount) {
    eng::Log::info("MakeCustomer");
    // One customer at a time: the flag stays set until onLeftShop, so a call made during a visit
    // changes nothing.
    if (isCustomerOn) return;
    isCustomerOn = true;
    isCustomerReady = isTimeOver = isAngry = isCustomerLeaving = isComplete = false;
    const bool guided = Market::Instance && Market::Instance->IsTutorial && TutorialCustomer;
    Market_Customer* figure = guided ? TutorialCustomer.get() : ChooseCustomer();
    currectExtraTime = 0.0f;
    if (figure == nullptr) {
        isCustomerOn = false;
        eng::Log::error("Dont have any customer.");
        return;
    }
    eng::Log::info("currentCustomer: " + figure->gameObject().name());
    if (itemCount == -1) itemCount = GetRandomItemCount();
    std::vector<eng::Ref<Market_Item>> list;
    if (Market_Items::Instance) list = Market_Items::Instance->GetRandomItem(itemCount);
    if (list.empty()) {
        // No goods on sale: a customer with nothing to ask for would wait for ever.
        isCustomerOn = false;
        eng::Log::error("MakeCustomer: no goods on the shelves; no customer made");
        return;
    }
    currentCustomer = figure;
    figure->Active(posOf(spawnPos));
    currentCustomerList = std::move(list);
    // Kept the same length as the list, one mark per entry; GiveBag and OrderMarks index both with
    // the same i.
    currentCustomerListBool.assign(currentCustomerList.size(), false);
    // With the default fields and two goods, this is 12 to 18 seconds plus 2 * 5, so 22 to 28
    // seconds.
    maxWaitTime = eng::Random::Range(MinBaseWaitTime, MaxBaseWaitTime) +
                  ItemWaitTime * static_cast<float>(currentCustomerList.size());
    currentWaitTime = 0.0f;
    extraTime = 0.0f;
    if (Market::Instance && Market::Instance->IsBooster_ExtraPatience) {
        if (const auto* b = BoosterDB::Instance().GetBooster(BoosterDB::BoosterType::ExtraPatience))
            extraTime = static_cast<float>(b->Value);
    }
    // The patience clock does not run during this walk, because isCustomerReady stays false until
    // onArrive.
    figure->MoveToPos(posOf(buyPos).x, eng::bind(this, &Market_CustomerManager::onArrive));
}

void Market_CustomerManager::onArrive() {
    Market_Customer* c = currentCustomer.get();
    // Sent away (the bell) while still walking in: he turns at the counter without a list.
    if (c == nullptr || isCustomerLeaving) return;
    // One draw decides who speaks: below 0.2 the seller alone, from 0.2 to 0.7 the customer alone,
    // and from 0.7 both.
    const float r = eng::Random::Range(0.0f, 1.0f);
    if (r < 0.2f) {
        sellerSays(PlayerVoice::VoiceType::VorodMoshtari);
    } else {
        c->PlayVoice(NpcVoice::VoiceType::Enter);
        if (r >= 0.7f) sellerSays(PlayerVoice::VoiceType::VorodMoshtari);
    }
    CustomerInfo->Active(currentCustomerList);
    CustomerInfo->Refresh(OrderMarks());
    TimeBoard->Active(c->IconSprite, extraTime > 0.0f);
    std::vector<std::string> sprites;
    if (Market::Instance && Market::Instance->IsBooster_ShowItemsInfo)
        for (const auto& item : currentCustomerList) sprites.push_back(item ? item->IconSprite : std::string());
    TimeBoard->ShowItemInfo(sprites);
    TimeBoard->Refresh(1.0f, extraTime > 0.0f ? 1.0f : 0.0f);
    // Set before the status event, so a subscriber that calls RefreshOrder finds the order open
    // and the boards already filled.
    isCustomerReady = true;
    SetCustomerStatus(true);
}

void Market_CustomerManager::update() {
    if (eng::Application::isDevelopmentBuild() && eng::Input::keyDown("c") && !isCustomerOn) MakeCustomer(-1);
    // The clock runs only between arrival and the end of the order. Once the list is complete it
    // stops, so a paid customer cannot time out in the 0.8 seconds before he leaves.
    if (!isCustomerOn || !isCustomerReady || isTimeOver || isComplete) return;
    const bool tutorial = Market::Instance && Market::Instance->IsTutorial;
    if (!tutorial) {
        const float dt = eng::Time::deltaTime();
        // The booster's extra time is used up first; ordinary patience starts to fall only after
        // it. In the tutorial neither moves here, though a penalty in GiveBag still adds to the
        // wait.
        if (currectExtraTime < extraTime) currectExtraTime += dt;
        else currentWaitTime += dt;
    }
    if (currentWaitTime >= maxWaitTime) {
        currentWaitTime = maxWaitTime;
        isTimeOver = true;
        CustomerLeave();
    }
    // Happens once per customer: with a maxWaitTime of 20 it comes after 12 seconds of ordinary
    // waiting, or sooner when penalties push the clock on.
    if (!isAngry && currentWaitTime > 0.6f * maxWaitTime) {
        isAngry = true;
        if (currentCustomer) {
            currentCustomer->SetAngry();
            currentCustomer->PlayVoice(NpcVoice::VoiceType::GettingAngry);
        }
        if (eng::Random::Range(0.0f, 1.0f) < 0.5f) sellerSays(PlayerVoice::VoiceType::MoshtariAsabaniMishe);
    }
    // CustomerLeave may have run just above and closed the time board, which must then be left
    // alone.
    if (!isCustomerLeaving) {
        const float extraFlow = extraTime > 0.0f ? 1.0f - currectExtraTime / extraTime : 0.0f;
        TimeBoard->Refresh(1.0f - currentWaitTime / maxWaitTime, extraFlow);
    }
}

bool Market_CustomerManager::CanGiveBag() const {
    return currentCustomer && isCustomerOn && !isTimeOver && !isCustomerLeaving && IsCustomerReadyForGet;
}

// Goods match by object identity, and each one ticks the first open entry it fits. A list with the
// same good twice therefore needs two of them. Marks stay between calls, so several bags can fill
// one order.
void Market_CustomerManager::GiveBag(const std::vector<eng::Ref<Market_Item>>& items, int maxBag) {
    int correct = 0;
    int wrong = 0;
    for (const auto& item : items) {
        bool matched = false;
        for (std::size_t i = 0; i < currentCustomerList.size(); ++i) {
            if (!currentCustomerListBool[i] && currentCustomerList[i].get() == item.get()) {
                currentCustomerListBool[i] = true;
                matched = true;
                break;
            }
        }
        if (matched) ++correct;
        else ++wrong;
    }
    // Counts unfilled places in the bag: two goods in a bag for three give 1, which costs patience
    // even if both goods are right.
    const int empty = maxBag - static_cast<int>(items.size());
    if (empty > 0 || wrong > 0) {
        TimeBoard->Wrong();
        // Charged once per bag, however many goods are wrong: at 0.25 and a maxWaitTime of 20 it
        // takes 5 seconds. If this passes the limit while the order is open, update clamps it and
        // sends the customer away.
        currentWaitTime += maxWaitTime * WrongPenaltyTime;
    }
    if (isAngry) {
        sellerSays(PlayerVoice::VoiceType::DadanKharidbeMoshtari);
    } else if (currentCustomer) {
        NpcVoice::VoiceType line = NpcVoice::VoiceType::GetPocket_Empty;
        if (correct > 0 && wrong == 0) line = NpcVoice::VoiceType::GetPocket_Correct;
        else if (correct > 0) line = NpcVoice::VoiceType::GetPocket_Mix;
        else if (wrong > 0) line = NpcVoice::VoiceType::GetPocket_Wrong;
        currentCustomer->PlayVoice(line);
    }
    eng::Log::info("Correct: " + std::to_string(correct) + ", Wrong: " + std::to_string(wrong) +
                   ", empty:" + std::to_string(empty));
    RefreshForEnd();
}

std::vector<bool> Market_CustomerManager::OrderMarks() const {
    // Works on a copy, so goods that are only in the bag tick the board without counting as
    // delivered.
    std::vector<bool> marks = currentCustomerListBool;
    const Market* m = Market::Instance.get();
    if (m == nullptr || !m->currentBag) return marks;
    for (const auto& item : m->currentItem)
        for (std::size_t i = 0; i < currentCustomerList.size(); ++i)
            if (!marks[i] && item && currentCustomerList[i].get() == item.get()) {
                marks[i] = true;
                break;
            }
    return marks;
}

void Market_CustomerManager::RefreshOrder() {
    if (isCustomerReady && !isComplete && !isCustomerLeaving) CustomerInfo->Refresh(OrderMarks());
}

void Market_CustomerManager::RefreshForEnd() {
    // The bag just handed over is still in the seller's hands: the handed-over marks alone.
    CustomerInfo->Refresh(currentCustomerListBool);
    if (std::find(currentCustomerListBool.begin(), currentCustomerListBool.end(), false) != currentCustomerListBool.end())
        return;
    CustomerInfo->Done(currentCustomerListBool);
    int pay = 0;
    // Pays for the whole list at one price per good: a real price of 10 and three goods give 30,
    // however many bags it took.
    if (Market::Instance && Market_Items::Instance)
        pay = Market::Instance->GetRealPrice(Market_Items::Instance->BasicPrice) * static_cast<int>(currentCustomerList.size());
    const eng::Vec3 at = posOf(payMoneyPos);
    // Captures the amount and place by value, because the coin may be collected after this
    // customer has gone and the next one has a list.
    auto credit = [pay, at] {
        if (Market::Instance) Market::Instance->AddCoin(pay, Market::CoinType::Item, at);
    };
    // With every coin in use, the payment is credited at once instead of being lost.
    if (Market_Coin* coin = GetFreeCoin()) coin->Active(credit);
    else credit();
    // Counted when paid, not when they walk off: a day that ends in the moment
    // between would pay for a customer the page does not count.
    if (!isComplete) {
        ++Market_Record::Run().customers_served;
        ++ServedToday;
    }
    isComplete = true;
    // If GameOver has already sent him off by then, the isCustomerLeaving check in CustomerLeave
    // makes this late call do nothing.
    invoke([this] { CustomerLeave(); }, 0.8f);
}

void Market_CustomerManager::CustomerLeave() {
    // Lets only the first of several calls through, so a customer is counted once and sent to the
    // door once.
    if (!currentCustomer || isCustomerLeaving) return;
    float w = 0.5f;
    if (isComplete) {
        sellerSays(PlayerVoice::VoiceType::MoshtariRaziMire);
    } else if (isAngry) {
        currentCustomer->PlayVoice(NpcVoice::VoiceType::Leave_Angry);
        if (eng::Random::Range(0.0f, 1.0f) < 0.5f) sellerSays(PlayerVoice::VoiceType::MoshtariAsabaniMire);
        w = 4.0f;
    }
    // A timeout and a round that ends on an open order both count as lost. RefreshForEnd sets
    // isComplete before it schedules this call, so a paid customer does not.
    if (!isComplete) {
        ++Market_Record::Run().customers_lost;
        ++LostToday;
    }
    SetCustomerStatus(false);
    isCustomerLeaving = true;
    CustomerInfo->Deactive();
    TimeBoard->Deactive();
    // The figure stays at the counter for w seconds, 4 when he leaves angry and unserved. The new
    // walk replaces any walk still under way, together with its onArrive callback.
    invoke([this] {
        if (currentCustomer) currentCustomer->MoveToPos(posOf(spawnPos).x, eng::bind(this, &Market_CustomerManager::onLeftShop));
    }, w);
}

void Market_CustomerManager::onLeftShop() {
    isCustomerOn = false;
    if (LeaveSfx) LeaveSfx->Play();
    if (currentCustomer) currentCustomer->Deactive();
    currentCustomer = nullptr;
    // In the tutorial the next step is left to Tutorial, so no customer is scheduled here.
    if (Market* m = Market::Instance.get(); m != nullptr && m->IsTutorial && m->Tutorial) {
        m->Tutorial->OnCustomerLeft();
        return;
    }
    // The round can end during this pause, so its state is checked when the timer fires, not when
    // it is set.
    invoke([this] {
        if (isActive && Market::Instance && Market::Instance->IsGamePlay()) MakeCustomer(-1);
    }, eng::Random::Range(0.5f, 1.5f));
}

void Market_CustomerManager::GameOver() {
    // Cleared first, so that no new customer is scheduled into play while the last one walks out.
    isActive = false;
    // The day's account is read once the bell has rung: a payment still lying
    // on the counter belongs to this day.
    for (const auto& c : Coins)
        if (c && c->IsActive() && !c->isEnded) c->End();
    if (currentCustomer && !isCustomerLeaving) CustomerLeave();
}

void Market_CustomerManager::SetCustomerStatus(bool can) {
    // Stored before the event, so subscribers that ask CanGiveBag get an answer based on the new
    // value.
    IsCustomerReadyForGet = can;
    if (OnChangeCustomerStatus.hasSubscribers()) OnChangeCustomerStatus.invoke(can);
}

Market_Coin* Market_CustomerManager::GetFreeCoin() const {
    // A collected coin still counts as taken until its object goes off, half a second after End.
    for (const auto& c : Coins)
        if (c && !c->gameObject().activeSelf()) return c.get();
    return nullptr;
}

// Also true for a listed good that has already been handed over, since the marks are not
// consulted.
bool Market_CustomerManager::IsThereList(const Market_Item& item) const {
    return std::any_of(currentCustomerList.begin(), currentCustomerList.end(),
                       [&](const auto& x) { return x.get() == &item; });
}

} // namespace game
