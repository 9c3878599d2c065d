/*
 * Runs one shop day: start shows the opening page or the guided day's intro, StartGame sets the
 * clock, update counts it down and timeOver closes the day. A tap on a bag, an item or the
 * hand-over acts at once when the seller is in reach; otherwise the action is queued, the seller
 * walks, and the arrival callback tries it once more without a further walk. Coins pass through
 * AddCoin and UseCoin, which keep the total and its listeners in step. The bag in hand, its items
 * and its capacity are cleared together in OnBagDrop.
 */
#include "game/market/Market.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldToCanvas.h"
#include "game/dialogue/PlayerVoice.h"
#include "game/economy/BoosterDB.h"
#include "game/frame/Core.h"
#include "game/frame/MainManager.h"
#include "game/frame/NecessaryInfo.h"
#include "game/market/Bag.h"
#include "game/market/Character.h"
#include "game/market/Market_CharacterMovement.h"
#include "game/ui/MessageBox.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_GameTimer.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_PriceLogger.h"
#include "game/market/Market_Record.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_SellerStops.h"
#include "game/market/Market_Trash.h"
#include "game/market/Market_Tutorial.h"
#include "game/market/Market_Camera.h"
#include "game/market/Market_UI_BagControl.h"
#include "game/market/Market_UI_BagInfo.h"
#include "game/market/Market_UI_GameOver.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/market/ThrowableObject.h"

namespace game {

int Market::RoundCoins(double amount) {
    // Authored ratios such as 0.1 are not exact in binary: settle the product on
    // a fine grid first, so that 10.5 is a half and goes to the even neighbour.
    const double settled = std::round(amount * 1.0e6) / 1.0e6;
    // By default nearbyint sends a half to the even neighbour. 0.1f times 105 comes in as about
    // 10.50000016, is settled to 10.5 and gives 10; unsettled it would give 11. A settled 11.5
    // gives 12.
    return static_cast<int>(std::nearbyint(settled));
}

void Market::awake() {
    Instance = this;
    MyScene = SceneEnum::Story_Market;
    // Closing the window mid-day asks first, over the pause page; the day's
    // account stays in the store as every action left it.
    eng::Application::QuitGuard.install(*this, [this] {
        if (!IsGamePlay()) return false;
        eng::Application::interrupt();
        return MessageBox::AskToQuit();
    });
}

void Market::onDestroy() {
    // A Market that awoke later may already hold Instance; its pointer must stay.
    if (Instance.get() == this) Instance = nullptr;
    if (eng::Application::askingToQuit()) eng::Application::quitDeclined();
}

void Market::start() {
    SceneControllerStart();
    if (!Core::Instance) return; // "Core" opens first and brings this scene back
    CurrentState = State::Intro;
    isForceExit = false;
    seller->Active(seller->GetPos());
    _bagControl->Deactive();
    if (Market_Items::Instance) Market_Items::Instance->ActiveUpgrades();
    _gamePlayBaseUI->setActive(false);
    if (IsTutorial) {
        _startGamePage->Deactive();
        _gameOverPage->Deactive();
        tutorialIntro();
    } else {
        _startGamePage->Active();
        _gameOverPage->Deactive();
    }
    clockSfxPlayed = false;
}

// The camera heads for the sky at a third of its speed, turns to the character after a delay of
// 0.1, and at 3.1 gets its speed back as the tutorial starts. The speed is read before it is cut,
// or the slow value would be the one restored.
void Market::tutorialIntro() {
    const float followSpeed = _camera ? _camera->FollowSpeed : 0.0f;
    if (_camera) {
        _camera->FollowSpeed = followSpeed / 3.0f;
        _camera->SetTarget(Market_Camera::Target::Sky);
    }
    invoke([this] {
        if (_camera) _camera->SetTarget(Market_Camera::Target::Character);
    }, 0.1f);
    invoke([this, followSpeed] {
        if (_camera) _camera->FollowSpeed = followSpeed;
        if (Tutorial) Tutorial->StartTutorial();
    }, 3.1f);
}

void Market::StartGame() {
    _trash = nullptr;
    // With several active bins the last one found is kept. With none, GetTrashPos gives the origin
    // and MoveTrashBinDoor does nothing.
    for (Market_Trash* t : eng::Engine::current().findObjectsOfType<Market_Trash>())
        if (t->gameObject().activeInHierarchy()) _trash = t;
    currentTimer = static_cast<float>(MaxTime);
    _timer->SetTime(currentTimer);
    CurrentState = State::GamePlay;
    _gamePlayBaseUI->setActive(true);
    // The guided day uses up no boosters and gets no first customer from here.
    if (IsTutorial) return;
    const BoosterDB& db = BoosterDB::Instance();
    // The three flags are set before OnBoosterChange and the first customer, so both find the
    // day's boosters in place.
    IsBooster_DoubleCoin = db.UseBooster(BoosterDB::BoosterType::DoubleCoin);
    IsBooster_ExtraPatience = db.UseBooster(BoosterDB::BoosterType::ExtraPatience);
    IsBooster_ShowItemsInfo = db.UseBooster(BoosterDB::BoosterType::ShowItemsInfo);
    if (OnBoosterChange.hasSubscribers()) OnBoosterChange.invoke();
    if (customerManager) {
        customerManager->isActive = true;
        customerManager->MakeCustomer(-1);
    }
}

void Market::update() {
    if (CurrentState != State::GamePlay) return;
    if (!IsTutorial) {
        currentTimer -= eng::Time::deltaTime();
        // Plays once, when 9.3 or less is left. A day ended through SetTimerToEnd skips it, since
        // its timer drops straight to zero.
        if (!clockSfxPlayed && currentTimer <= 9.3f && !isForceExit) {
            _clockSfx->Play();
            clockSfxPlayed = true;
        }
    }
    // Checked in the guided day too: its clock stands still, but SetTimerToEnd can still bring it
    // to zero.
    if (currentTimer <= 0.0f) {
        currentTimer = 0.0f;
        timeOver();
    }
    _timer->SetTime(currentTimer);
}

// The state changes first, so update stops counting and later taps are refused. CancelQueued then
// drops a walk whose arrival belongs to the closed day.
void Market::timeOver() {
    CurrentState = State::GameOver;
    _bellSfx->Play();
    _clockSfx->Stop();
    CancelQueued();
    _gamePlayBaseUI->setActive(false);
    if (customerManager) customerManager->GameOver();
    ++Market_Record::Run().days_played;
    invoke([this] {
        // The day counts for the story only if checkStartMarketGame is set when the delay ends.
        // StoryReplay clears both flags when a replay begins or ends.
        if (MainManager::Instance && MainManager::Instance->checkStartMarketGame)
            MainManager::Instance->MarketGamePlayed = true;
        _gameOverPage->Active();
    }, GameOverPageDelay);
}

// Only sets the timer; timeOver follows from update.
void Market::SetTimerToEnd() {
    currentTimer = 0.0f;
    isForceExit = true;
}

void Market::AddCoin(int coin, CoinType type, eng::Vec3 pos) {
    CurrentCoin += coin;
    if (type == CoinType::Item) itemCoins += coin;
    if (OnChangeCoin.hasSubscribers()) OnChangeCoin.invoke(CurrentCoin);
    _priceLogger->ShowPrice(coin, true, pos);
}

// The two cost accounts run downwards: a bag at 5 lowers both bagCoins and CurrentCoin by 5. The
// balance is not tested, so a cost above it takes CurrentCoin below zero.
void Market::UseCoin(int coin, CoinType type, eng::Vec3 pos) {
    if (type == CoinType::Bag) bagCoins -= coin;
    else itemTrashCoins -= coin;
    CurrentCoin -= coin;
    if (OnChangeCoin.hasSubscribers()) OnChangeCoin.invoke(CurrentCoin);
    _priceLogger->ShowPrice(coin, false, pos);
}

// With a ratio of 0.1, index 2 and price 50, the addition is 0.1 * 2 * 50 = 10 and the result 60.
// Index 0 leaves the price as it is.
int Market::GetRealPrice(int price) const {
    const int upgrades = Market_Items::Instance ? Market_Items::Instance->CurrentIndex : 0;
    return price + RoundCoins(static_cast<double>(ItemUpgradedAddPriceRatio) * upgrades * price);
}

// One cost for whichever item is taken, built on BasicPrice. It rises with the upgrades: a basic
// price of 10 that has become 12 costs 6 at a ratio of 0.5.
int Market::GetItemCostPrice() const {
    const int basic = Market_Items::Instance ? Market_Items::Instance->BasicPrice : 0;
    return RoundCoins(static_cast<double>(ItemCostRatio) * GetRealPrice(basic));
}

namespace {
int cut(int level, const std::array<NecessaryInfo::MarketBonus, 3>& table, int coins) {
    // A level outside 0 to 2 earns no cut, and the test keeps the index inside the three entries.
    if (level < 0 || level > 2) return 0;
    return Market::RoundCoins(static_cast<double>(table[static_cast<std::size_t>(level)].AddValueRatio) * coins);
}
} // namespace

// This cut and Farid's are both worked out on the full CurrentCoin, neither taking the other off
// first. Nothing is paid here.
int Market::GetJavadCut() const {
    if (!MainManager::Instance || !NecessaryInfo::Instance) return 0;
    return cut(MainManager::Instance->GetLastJavad(), NecessaryInfo::Instance->JavadBonus, CurrentCoin);
}

int Market::GetFaridCut() const {
    if (!MainManager::Instance || !NecessaryInfo::Instance) return 0;
    return cut(MainManager::Instance->GetLastFarid(), NecessaryInfo::Instance->FaridBonus, CurrentCoin);
}

bool Market::IsPositionOk(eng::Vec3 pos) const { return inReach(pos.x, 0.0f); }

// Only x counts, and the limit itself is out of reach: with a limit of 2 and no slack, a distance
// of 2 fails.
bool Market::inReach(float x, float slack) const {
    return std::fabs(seller->GetPos().x - x) < PickDistanceLimit + slack;
}

// Extra reach for the try on arrival, scaled with the walking speed: SpeedRatio 2 doubles it. That
// try may not walk again, so a seller who halted a hair too far away would otherwise lose the
// action.
float Market::arrivalSlack() const {
    const Character* fig = seller->_character->BaseCharacter.get();
    return Market_CharacterMovement::ArrivalTolerance * (fig != nullptr ? fig->SpeedRatio : 1.0f);
}

// The walk ends at a stop near x, not at x itself, which is why callers measure the reach again on
// arrival.
void Market::walkTo(float x, std::function<void()> arrival) {
    const float stop = _sellerStops->GetNearStop(x);
    seller->_character->MoveToPos(stop, std::move(arrival));
}

// x is written only when the result is true.
bool Market::QueuedTargetX(float& x) const {
    switch (queued) {
    case Queued::None: return false;
    case Queued::Bag:
        if (!lastBag) return false;
        x = lastBag->GetPos().x;
        return true;
    case Queued::Item:
        if (!lastItem) return false;
        x = lastItem->GetWorldPos().x;
        return true;
    case Queued::Give:
        if (!customerManager || !customerManager->buyPos) return false;
        x = customerManager->buyPos->transform().position().x;
        return true;
    }
    return false;
}

void Market::CancelQueued() {
    // Read before queued is wiped. Only the hand-over walk is sped up, so only that one needs its
    // speed put back.
    const bool hurried = queued == Queued::Give;
    queued = Queued::None;
    lastBag = nullptr;
    lastItem = nullptr;
    seller->ForceStop();
    if (hurried) seller->SetSpeed(1.0f);
}

// True means the tap was a second one on the target being walked to, and has done its work by
// cancelling. A tap on something else also ends the walk but returns false, so the caller goes on
// with the new action.
bool Market::retap(Queued kind, const void* target) {
    if (!seller->_character->IsAutoMoving()) return false;
    const void* now = queued == Queued::Bag ? static_cast<const void*>(lastBag.get())
                      : queued == Queued::Item ? static_cast<const void*>(lastItem.get())
                                               : nullptr;
    // Must be compared before CancelQueued empties these fields. For Give both pointers are null,
    // so the kind alone decides.
    const bool same = queued == kind && now == target;
    // Any walk ends here: the queued action's, or the short step to a stop after the walking buttons.
    CancelQueued();
    return same;
}

void Market::OnBagClick(Bag& b) {
    if (CurrentState == State::GamePlay && retap(Queued::Bag, &b)) return;
    bagClick(b, true, 0.0f);
}

// A tap passes mayWalk as true, an arrival as false, so a bag still out of reach ends the attempt
// instead of starting another walk. In the guided day the capacity must equal the customer's item
// count: for 3 items a bag holding 4 is refused.
void Market::bagClick(Bag& b, bool mayWalk, float slack) {
    if (IsTutorial && !(customerManager && customerManager->IsThereCustomer() &&
                        b.Capacity == customerManager->CurrentItemsCount()))
        return;
    if (CurrentState != State::GamePlay || HasQueued() || !seller->CanDoAction()) return;
    if (inReach(b.GetPos().x, slack)) {
        seller->PickUpBag(b);
        if (IsTutorial && Tutorial) Tutorial->OnPickBag();
        return;
    }
    if (!mayWalk) return;
    queued = Queued::Bag;
    lastBag = b;
    walkTo(b.GetPos().x, eng::bindFn(this, [this] {
        // A walk whose action was cancelled or replaced by another kind must not act.
        if (queued != Queued::Bag || !lastBag) return;
        // The queue is emptied before the second try, which refuses to run while HasQueued is
        // true; pending keeps hold of the bag meanwhile.
        eng::Ref<Bag> pending = lastBag;
        queued = Queued::None;
        lastBag = nullptr;
        bagClick(*pending, false, arrivalSlack());
    }));
}

void Market::OnBagPickedUp(Bag& b) {
    currentBag = b;
    // Charged on pick-up and not on the tap, so a cancelled walk costs nothing.
    b.PayPrice();
    currentCapacity = b.Capacity;
    currentItem.clear();
    _bagInfo->ShowBag(b);
    if (_bagControl) {
        _bagControl->Active();
        refreshBagControl();
    }
    if (customerManager) customerManager->RefreshOrder();
}

void Market::refreshBagControl() {
    _bagControl->Refresh(static_cast<int>(currentItem.size()), currentCapacity);
}

void Market::OnClickItem(Market_Item& item) {
    if (CurrentState == State::GamePlay && retap(Queued::Item, &item)) return;
    itemClick(item, true, 0.0f);
}

void Market::itemClick(Market_Item& item, bool mayWalk, float slack) {
    if (CurrentState != State::GamePlay || HasQueued() || !seller->CanDoAction()) return;
    if (!inReach(item.GetWorldPos().x, slack)) {
        if (!mayWalk) return;
        queued = Queued::Item;
        lastItem = item;
        walkTo(item.GetWorldPos().x, eng::bindFn(this, [this] {
            if (queued != Queued::Item || !lastItem) return;
            eng::Ref<Market_Item> pending = lastItem;
            queued = Queued::None;
            lastItem = nullptr;
            itemClick(*pending, false, arrivalSlack());
        }));
        return;
    }
    // The seller turns to the item even if it can't be taken. Without a bag the shelf dances, with
    // a full one the bag info alerts, and neither costs a coin.
    seller->LookAt(item.GetWorldPos());
    if (!currentBag) {
        _bagShelf->Dance();
        return;
    }
    if (static_cast<int>(currentItem.size()) >= currentCapacity) {
        _bagInfo->Alert();
        return;
    }
    UseCoin(GetItemCostPrice(), CoinType::Item, item.GetWorldPos());
    // The same item may be listed more than once; each entry has been paid for.
    currentItem.emplace_back(item);
    _bagInfo->AddItem(item);
    seller->PickItem();
    refreshBagControl();
    if (customerManager) customerManager->RefreshOrder();
    if (IsTutorial && Tutorial) Tutorial->OnPickItem();
}

void Market::OnGiveClick() {
    if (CurrentState == State::GamePlay && retap(Queued::Give, nullptr)) return;
    giveClick(true, 0.0f);
}

void Market::giveClick(bool mayWalk, float slack) {
    // The guided day takes the bag only once it has explained the hand-over.
    if (IsTutorial && (TutorialBlock || (Tutorial && !Tutorial->CanGive()))) return;
    if (CurrentState != State::GamePlay || HasQueued() || !seller->CanDoAction()) return;
    if (!customerManager || !customerManager->CanGiveBag()) return;
    const eng::Vec3 buy = customerManager->buyPos ? customerManager->buyPos->transform().position() : eng::Vec3{};
    if (inReach(buy.x, slack)) {
        if (!currentBag) return;
        const int capacity = currentBag->Capacity;
        // Items and capacity are copied out, so emptying the bag in hand can't change what GiveBag
        // was handed.
        const std::vector<eng::Ref<Market_Item>> items = currentItem;
        customerManager->GiveBag(items, capacity);
        OnBagDrop();
        seller->GiveBag(buy);
        if (IsTutorial && Tutorial) Tutorial->OnGiveItem();
        return;
    }
    if (!mayWalk) return;
    // Both the arrival and CancelQueued return the speed to 1. The arrival has to do it itself,
    // because it clears queued, the mark CancelQueued goes by.
    seller->SetSpeed(2.0f);
    queued = Queued::Give;
    walkTo(buy.x, eng::bindFn(this, [this] {
        if (queued != Queued::Give) return;
        // Measured at the hurried speed, before it is put back.
        const float tolerance = arrivalSlack();
        queued = Queued::None;
        seller->SetSpeed(1.0f);
        giveClick(false, tolerance);
    }));
}

void Market::OnTrashClick() {
    if (CurrentState == State::GamePlay && seller) seller->ThrowBag();
}

// The coins paid for the bag and its items stay spent. RefreshOrder comes last, when the hand is
// already empty.
void Market::OnBagDrop() {
    currentCapacity = 0;
    currentBag = nullptr;
    currentItem.clear();
    _bagInfo->HideBag();
    _bagControl->Deactive();
    if (customerManager) customerManager->RefreshOrder();
}

eng::Vec3 Market::GetTrashPos() const {
    if (_trash && _trash->DoorPlace) return _trash->DoorPlace->transform().position();
    if (_trash) return _trash->transform().position();
    return {};
}

void Market::MoveTrashBinDoor() {
    if (_trash) _trash->MoveDoor();
}

// Each call puts a new object in the scene. The numbers follow Bag::BagType, 0 small to 2 big;
// another number or an empty prefab gives null.
ThrowableObject* Market::GetThrowableObject(int type) {
    const eng::Prefab* prefab = nullptr;
    switch (type) {
    case 0: prefab = &SmallBag; break;
    case 1: prefab = &MediumBag; break;
    case 2: prefab = &BigBag; break;
    default: return nullptr;
    }
    if (!*prefab) return nullptr;
    eng::GameObject& g = eng::Engine::current().instantiate(*prefab, nullptr, "ThrownBag");
    return g.getComponent<ThrowableObject>();
}

eng::Vec2 Market::worldToUISpace(eng::Vec3 worldPos) const {
    if (!MainCamera || !_canvas) return {};
    return eng::worldToCanvasPoint(*MainCamera, *_canvas, worldPos);
}

// A tutorial block or a pause counts as the pointer being on the interface, which makes Bag ignore
// taps.
bool Market::PointerOnUI() const { return TutorialBlock || isPause || eng::UIEventSystem::pointerOverUI(); }

PlayerVoice* Market::GetPlayerVoice() const { return seller->Voice.get(); }

} // namespace game
