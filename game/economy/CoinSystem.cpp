/*
 * Keeps the coin and gem balances in the user data and shows their changes on the two wallet
 * boards. An add or a use commits the new balance first and only then touches the display: a
 * hidden wallet gets its label set at once, a visible one gets a running count and, if one is
 * free, a popup. update() advances the counts and eases the board widths towards the targets set
 * by the label refreshes. The stored balance is the truth; the counts in Lerps only affect what
 * the labels show.
 */
#include "game/economy/CoinSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem_AddNumber.h"
#include "game/economy/DiscountText.h"
#include "game/economy/SaturatingMath.h"
#include "game/frame/Scenes.h"
#include "game/frame/UserData.h"
#include "game/services/EventCollector.h"
#include "game/text/MathHelper.h"
#include "game/ui/MainMusic.h"

namespace game {

namespace {
constexpr int kCoinIndex = 0;
// The count code compares against kCoinIndex alone, so any other index is treated as gems.
constexpr int kGemIndex = 1;

std::size_t characterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. A Persian digit takes
        // two bytes, so "۱۲" has four bytes but counts as 2.
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Halves go to the even neighbour, as every rounding of amounts in the game does.
int roundHalfEven(double v) { return saturate(static_cast<int64_t>(std::nearbyint(v))); }
} // namespace

// The starting amount is only the default for a missing entry; it is not written until the balance
// first changes.
int CoinSystem::Coin() { return UserData::GetInt(COIN_PREFS_NAME, StartingCoins); }
void CoinSystem::SetCoin(int value) { UserData::SetInt(COIN_PREFS_NAME, value); }
int CoinSystem::Gem() { return UserData::GetInt(GEM_PREFS_NAME, StartingGems); }
void CoinSystem::SetGem(int value) { UserData::SetInt(GEM_PREFS_NAME, value); }
// The paid part is never reported above the balance: 500 stored with 300 coins left reads as 300.
// The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
int CoinSystem::PaidCoins() { return std::clamp(UserData::GetInt(PAID_COINS_PREFS_NAME, 0), 0, std::max(0, Coin())); }
int CoinSystem::PaidGems() { return std::clamp(UserData::GetInt(PAID_GEMS_PREFS_NAME, 0), 0, std::max(0, Gem())); }

// Only adds to the caller's unit and does not commit, so the paid part can be stored together with
// the purchase. Zero or negative amounts leave the entry alone.
void CoinSystem::NotePaid(UserData::Unit& unit, int coins, int gems) {
    if (coins > 0) unit.SetInt(PAID_COINS_PREFS_NAME, saturatingAdd(PaidCoins(), coins));
    if (gems > 0) unit.SetInt(PAID_GEMS_PREFS_NAME, saturatingAdd(PaidGems(), gems));
}

// ---------------------------------------------------------------- operations

void CoinSystem::AddCoin(int value, bool mute, const UserData::Unit& with) {
    const int old = Coin();
    // The copy takes along what the caller has put into the unit, so those writes are committed
    // together with the new balance.
    UserData::Unit(with).SetInt(COIN_PREFS_NAME, saturatingAdd(old, value)).Commit();
    ShowCoinChange(old, value, mute);
}

void CoinSystem::ShowCoinChange(int old, int value, bool mute) {
    // Every change of the balance is in the log: a run stopped at any moment can be checked against the store.
    eng::Log::info("wallet: coins +" + std::to_string(value) + " = " + std::to_string(Coin()));
    EventCollector::AddCurrency(CurrencyType::Coin, EventCollector::ResourceItem::Reward, value, "none");
    if (!IsVisible()) {
        // A count still running would write its older amounts over the label on the next update.
        dropLerps(kCoinIndex);
        RefreshCoinText(-1);
        return;
    }
    showChange(Role::CoinGain, old, Coin(), mute);
}

void CoinSystem::AddGem(int value, const UserData::Unit& with) {
    const int old = Gem();
    UserData::Unit(with).SetInt(GEM_PREFS_NAME, saturatingAdd(old, value)).Commit();
    ShowGemChange(old, value);
}

// Expects the new balance to be stored already: old is the amount before the change, and the new
// one is read back from Gem().
void CoinSystem::ShowGemChange(int old, int value) {
    EventCollector::AddCurrency(CurrencyType::Gem, EventCollector::ResourceItem::Reward, value, "none");
    if (!IsVisible()) {
        dropLerps(kGemIndex);
        RefreshGemText(-1);
        return;
    }
    showChange(Role::GemGain, old, Gem(), false);
}

void CoinSystem::UseCoin(int value, bool showStoreNotEnough, const std::function<void(bool)>& onResult, const UserData::Unit& with) {
    const int old = Coin();
    // Widened to 64 bits so the subtraction cannot overflow. Spending exactly the whole balance
    // gives 0 and is allowed.
    if (static_cast<int64_t>(old) - value < 0) {
        if (onResult) onResult(false);
        if (showStoreNotEnough) openShop(ShopTabCoin);
        return;
    }
    UserData::Unit paid(with);
    // With 500 coins, 300 of them paid, spending 150 leaves 350 and the paid part stays 300;
    // spending 300 leaves 200 and the paid part shrinks to 200.
    const int left = saturatingSub(old, value);
    // Earned coins go first: the paid part only shrinks to what is left.
    if (UserData::GetInt(PAID_COINS_PREFS_NAME, 0) > left) paid.SetInt(PAID_COINS_PREFS_NAME, left);
    paid.SetInt(COIN_PREFS_NAME, left).Commit();
    eng::Log::info("wallet: coins -" + std::to_string(value) + " = " + std::to_string(Coin()));
    if (!IsVisible()) {
        dropLerps(kCoinIndex);
        RefreshCoinText(-1);
    } else {
        showChange(Role::CoinSpend, old, Coin(), false);
    }
    // Called after the commit, so the callback already sees the reduced balance.
    if (onResult) onResult(true);
}

// Follows the same steps as UseCoin: a refusal reports false before the shop opens, and the paid
// part and the balance change in one commit.
void CoinSystem::UseGem(int value, bool showStoreNotEnough, const std::function<void(bool)>& onResult, const UserData::Unit& with) {
    const int old = Gem();
    if (static_cast<int64_t>(old) - value < 0) {
        if (onResult) onResult(false);
        if (showStoreNotEnough) openShop(ShopTabGem);
        return;
    }
    UserData::Unit paid(with);
    const int left = saturatingSub(old, value);
    if (UserData::GetInt(PAID_GEMS_PREFS_NAME, 0) > left) paid.SetInt(PAID_GEMS_PREFS_NAME, left);
    paid.SetInt(GEM_PREFS_NAME, left).Commit();
    if (!IsVisible()) {
        dropLerps(kGemIndex);
        RefreshGemText(-1);
    } else {
        showChange(Role::GemSpend, old, Gem(), false);
    }
    if (onResult) onResult(true);
}

// Returns a reference because showChange fills the slot through it and the popup's end callback
// empties it, giving each role at most one popup.
eng::Ref<CoinSystem_AddNumber>& CoinSystem::slotOf(Role role) {
    switch (role) {
    case Role::CoinGain: return AN_AC;
    case Role::CoinSpend: return AN_UC;
    case Role::GemGain: return AN_AG;
    case Role::GemSpend: return AN_UG;
    }
    return AN_AC;
}

void CoinSystem::showChange(Role role, int oldValue, int newValue, bool mute) {
    const bool coins = role == Role::CoinGain || role == Role::CoinSpend;
    if (!mute) playSfx();
    goLerp(coins ? kCoinIndex : kGemIndex, oldValue, newValue, nullptr);

    eng::Ref<CoinSystem_AddNumber>& slot = slotOf(role);
    // A filled slot means this role's popup is still up, so it is activated again with the new
    // change instead of taking a second one.
    if (!slot) slot = GetFree();
    if (!slot) return; // every popup is up: the change goes without one
    // Taken from the two balances, not the requested amount, so a gain cut off at the int limit
    // shows what was really added: 2147483000 plus 1000 shows 647.
    const int delta = saturate(static_cast<int64_t>(newValue) - oldValue);
    slot->Active(delta, coins ? CoinBoardEndTransform.get() : GemBoardEndTransform.get(), eng::bindFn(this, [this, role] { slotOf(role) = nullptr; }));
}

CoinSystem_AddNumber* CoinSystem::GetFree() const {
    for (const auto& n : AddNumbers) {
        if (n && !n->IsShown()) return n.get();
    }
    return nullptr;
}

void CoinSystem::playSfx() {
    Sfx->Play();
}

void CoinSystem::openShop(int tab) {
    OpenCurrencyShop.call(tab);
}

void CoinSystem::OnClickCoinBoard() { openShop(ShopTabCoin); }
void CoinSystem::OnClickGemBoard() { openShop(ShopTabGem); }

// ---------------------------------------------------------------- visibility

void CoinSystem::SetCurrentState(VisibilityState state) {
    // A music player created in the same frame is not running yet and cannot click.
    MainMusic* music = MainMusic::Instance.get();
    // Compared before _currentState is overwritten, so setting the same state again makes no
    // click.
    if (state != _currentState && music != nullptr && music->isActiveAndEnabled()) music->Click();
    _currentState = state;
    BaseAnimator->SetBool("IsShowen", state == VisibilityState::IsShowen);
}

// ---------------------------------------------------------------- boards

float CoinSystem::BoardWidthFor(std::size_t characters) const {
    const float w = static_cast<float>(characters) * EechLetterSize;
    return std::min(std::max(w, BoardMinSize), BoardMaxSize);
}

// Sets the text at once but only the target for the width; moveBoard brings the board there over
// the next frames. A null label still updates the target.
void CoinSystem::refreshLabel(eng::Text* label, float& target, int amount) {
    const std::string text = MathHelper::GetStringWithComma(amount);
    if (label != nullptr) label->setText(text);
    target = BoardWidthFor(characterCount(text));
}

void CoinSystem::RefreshCoinText(int coin) {
    // -1 stands for the stored balance; other values are shown as given, which is how a running
    // count displays its steps.
    refreshLabel(CoinText.get(), coinBoardTargetX, coin == -1 ? Coin() : coin);
}

void CoinSystem::RefreshGemText(int gem) {
    refreshLabel(GemText.get(), gemBoardTargetX, gem == -1 ? Gem() : gem);
}

void CoinSystem::RefreshSizes() {
    RefreshCoinText(-1);
    RefreshGemText(-1);
}

void CoinSystem::moveBoard(eng::RectTransform* board, float target) {
    if (board == nullptr) return;
    const eng::Vec2 size = board->size();
    // The easing slows down as it nears the target, so the last unit is left alone instead of
    // being chased every frame.
    if (std::fabs(size.x - target) <= 1.0f) return;
    // At 60 frames a second t is about 0.083, so a board going from 100 to 200 first reaches about
    // 108. The clamp makes a frame longer than 0.2 seconds land on the target instead of
    // overshooting.
    const float t = eng::clamp01(eng::Time::deltaTime() * 5.0f);
    board->setSize({eng::lerpf(size.x, target, t), size.y});
}

// ---------------------------------------------------------------- count animation

void CoinSystem::goLerp(int index, int start, int end, std::function<void()> result) {
    if (eng::Time::timeScale() == 0.0f) {
        // Nothing would move the count while time stands still.
        dropLerps(index);
        if (index == kCoinIndex) {
            RefreshCoinText(end);
        } else {
            RefreshGemText(end);
        }
        return;
    }
    // Two counts for one currency would write to the same label in turn, so the new one replaces
    // the old. A dropped count does not call its result.
    dropLerps(index);
    lerpClass l;
    l.index = index;
    l.lerpStart = start;
    l.lerpTarget = end;
    l.lerpCurrent = start;
    l.goLerp_result = std::move(result);
    Lerps.push_back(std::move(l));
}

void CoinSystem::dropLerps(int index) {
    std::erase_if(Lerps, [index](const lerpClass& l) { return (l.index == kCoinIndex) == (index == kCoinIndex); });
}

void CoinSystem::advanceLerps() {
    const float scale = eng::Time::timeScale();
    // Undoes the time scale so that counts run in real time: at scale 0.5 a delta of 0.01 counts
    // as 0.02. At scale 0 the ratio falls back to 1 to avoid dividing by zero.
    timeScaleRatio = scale > 0.0f ? 1.0f / scale : 1.0f;
    std::vector<std::function<void()>> finished;
    for (auto& l : Lerps) {
        l.lerpT += eng::Time::deltaTime() * timeScaleRatio;
        // A duration of zero or less finishes the count on its first pass.
        l.lerpF = LerpDuration > 0.0f ? l.lerpT / LerpDuration : 1.0f;
        if (l.lerpF >= 1.0f) {
            if (l.isDone) continue;
            l.lerpCurrent = l.lerpTarget;
            if (l.goLerp_result) finished.push_back(std::move(l.goLerp_result));
            l.isDone = true;
        } else {
            // Computed in double because the difference of two ints may not fit in an int. From
            // 100 to 200 at a quarter of the duration the label shows 125.
            const double span = static_cast<double>(l.lerpTarget) - static_cast<double>(l.lerpStart);
            l.lerpCurrent = roundHalfEven(static_cast<double>(l.lerpStart) + span * static_cast<double>(l.lerpF));
        }
        if (l.index == kCoinIndex) {
            RefreshCoinText(l.lerpCurrent);
        } else {
            RefreshGemText(l.lerpCurrent);
        }
    }
    // Finished counts are only marked during the loop and erased here, since erasing inside it
    // would invalidate the iteration.
    std::erase_if(Lerps, [](const lerpClass& l) { return l.isDone; });
    // Run after the pass: a callback may start another count.
    for (auto& fn : finished) fn();
}

// ---------------------------------------------------------------- discount

void CoinSystem::OnDiscountPrice(float factor) {
    // Set for a refused factor too, because this call has settled the badge and start() must not
    // override it.
    m_discountAnnounced = true;
    if (!IsUsableDiscountFactor(factor)) {
        eng::Log::error("discount: the price factor " + ShortSingle(factor) + " is not usable; no badge is shown");
        DiscountBoard->setActive(false);
        m_discountFactor = 1.0f;
        return;
    }
    m_discountFactor = factor;
    // A factor of 1 or more is no reduction, so it is kept but shown without a badge.
    if (factor >= 1.0f) {
        DiscountBoard->setActive(false);
        return;
    }
    eng::Log::info("Discount active");
    DiscountBoard->setActive(true);
    DiscountBoardText->setText(DiscountText(factor));
}

// ---------------------------------------------------------------- hooks

void CoinSystem::awake() {
    Instance = this;
    Scenes::WalletBoardVisibility.install(*this, [this](bool shown) {
        SetState(shown ? VisibilityState::IsShowen : VisibilityState::IsHidden);
    });
    // Gives both labels their amounts and both boards their target widths before the first update
    // moves them.
    RefreshSizes();
    SetState(VisibilityState::IsHidden);
}

void CoinSystem::start() {
    // An announcement may come before the first frame; it decides the badge then.
    if (DiscountBoard && !m_discountAnnounced) DiscountBoard->setActive(false);
}

void CoinSystem::update() {
    if (eng::Application::isDevelopmentBuild()) {
        // These keys go through the normal operations, so the amounts are really stored.
        if (eng::Input::keyDown("LeftAlt")) AddCoin(1000, false);
        if (eng::Input::keyDown("RightControl")) AddGem(1000);
    }
    // The counts go first because they set the target widths that moveBoard uses in the same
    // frame.
    advanceLerps();
    moveBoard(CoinBoardTransform.get(), coinBoardTargetX);
    moveBoard(GemBoardTransform.get(), gemBoardTargetX);
}

void CoinSystem::onDestroy() {
    // The visibility hook empties by itself with its owner.
    if (Instance == this) Instance = nullptr;
}

} // namespace game
