/*
 * Runs the shop window: it shows one of five pages, fills the pack buttons from the currency
 * catalogue, and turns a tap on a cash pack into a store order and then a grant. A purchase goes
 * from BuyWithCash to the store, and the answer passes through ShopCheckout to grant, which start
 * also uses for orders left over from an earlier run. While an order waits, m_purchaseInFlight
 * keeps a second one from opening. The welcome offer rests on a stored start time and a done flag,
 * from which CheckWellcomeOfferAvailble works out what the page and the alert show.
 */
#include "game/economy/CurrencyShop.h"

#include <chrono>
#include <ctime>

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/economy/BoosterDB.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CurrencyShop_TabButton.h"
#include "game/economy/DiscountText.h"
#include "game/economy/PurchaseService.h"
#include "game/economy/UI_CurrencyShop_Item.h"
#include "game/frame/UserData.h"
#include "game/text/MathHelper.h"
#include "game/text/PersianLang.h"
#include "game/ui/MainMusic.h"

namespace game {

namespace {
// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kEpochOffsetSeconds = 62'135'596'800LL;

void setActive(const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
} // namespace

std::int64_t CurrencyShop::DeviceLocalTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    // The zone offset and the epoch shift are whole seconds, scaled to ticks together; the clock's
    // nanoseconds are divided by 100. At 1970-01-01 00:00 UTC in a +3:30 zone this is (12,600 +
    // 62,135,596,800) * 10,000,000 = 621,356,094,000,000,000.
    return (static_cast<std::int64_t>(local.tm_gmtoff) + kEpochOffsetSeconds) * TicksPerSecond + sinceEpoch / 100;
}

// ---------------------------------------------------------------- stored values

std::int64_t CurrencyShop::WellcomeOfferStartTime() {
    const std::string s = eng::PlayerPrefs::GetString(WellcomeOfferStartTimeKey, "0");
    try {
        std::size_t used = 0;
        const long long v = std::stoll(s, &used);
        // stoll stops at the first character that is not a digit, so "12abc" would pass as 12
        // without the length check. Empty or oversized text throws and ends, like a negative
        // number, in the logged fallback to 0.
        if (used == s.size() && v >= 0) return v;
    } catch (const std::exception&) {
    }
    eng::Log::error(std::string("shop: ") + WellcomeOfferStartTimeKey + " holds '" + s + "', not a time in ticks; read as not started");
    return 0;
}
void CurrencyShop::SetWellcomeOfferStartTime(std::int64_t ticks) {
    eng::PlayerPrefs::SetString(WellcomeOfferStartTimeKey, std::to_string(ticks));
}
bool CurrencyShop::WellcomeOfferDone() { return UserData::GetBool(WellcomeOfferDoneKey, false); }
void CurrencyShop::SetWellcomeOfferDone(bool v) { UserData::SetBool(WellcomeOfferDoneKey, v); }
bool CurrencyShop::WellcomeOfferLastChance() { return UserData::GetBool(WellcomeOfferLastChanceKey, false); }
void CurrencyShop::SetWellcomeOfferLastChance(bool v) { UserData::SetBool(WellcomeOfferLastChanceKey, v); }

float CurrencyShop::DiscountFactor() { return CoinSystem::Instance ? CoinSystem::Instance->DiscountFactor() : 1.0f; }

bool CurrencyShop::IsPriceCurrencyAllowed(int list, CurrencyType currency) {
    // Chests take gems and nothing else; every other list value, known or not, takes cash.
    if (list == CurrencyDB::ChestList) return currency == CurrencyType::Gem;
    return currency == CurrencyType::Cash;
}

// ---------------------------------------------------------------- lifecycle

void CurrencyShop::awake() {
    Instance = this;
    // The handler receives a plain int, so the cast can yield a value outside Tab; SetCurrentTab
    // checks for that.
    CoinSystem::OpenCurrencyShop.install(*this, [this](int tab) { ShowTab(static_cast<Tab>(tab)); });
}

void CurrencyShop::start() {
    setActive(Window, false);
    setActive(SpecialOfferAlertObj, false);
    // Orders paid in an earlier run but never granted (the game was killed).
    (void)ShopCheckout::DeliverUnconsumed(PurchaseServices::Get(),
                                          [this](const ShopCheckout::Product& p, const UserData::Unit& ledger) { grant(p, ledger); });
    // Runs after the leftover orders, so that a welcome offer granted from one of them can already
    // count as done here. grant repeats the check itself when that offer goes through.
    CheckWellcomeOfferAvailble();
}

void CurrencyShop::onDestroy() {
    // A newer shop may have taken over Instance in its awake; destroying the older one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------- tabs

bool CurrencyShop::IsOpen() const { return Window && Window->activeSelf(); }

void CurrencyShop::ShowTab(Tab tab) {
    // An order whose answer never came (its question was replaced) must not block the shop for the run.
    if (!IsOpen()) m_purchaseInFlight = false;
    // The window has to be active before the welcome check below, which redraws the special offer
    // page only when IsOpen() is true.
    setActive(Window, true);
    SetCurrentTab(tab);
    refreshBadges();
    // Balances that are not negative never give the key -1, so this forces the wallet line to be
    // written again on each opening.
    m_walletShown = -1;
    refreshWallet();
    if (tab == Tab::SpecialOffer) CheckWellcomeOfferAvailble();
}

void CurrencyShop::update() {
    // Polls the balances every frame, so a grant or a charge shows up without any notification;
    // refreshWallet returns early when nothing changed.
    if (IsOpen()) refreshWallet();
}

void CurrencyShop::refreshWallet() {
    // The wallet's own boards lie under this window: the player sees here what they are buying towards.
    if (!WalletText) return;
    const int coins = CoinSystem::Coin();
    const int gems = CoinSystem::Gem();
    // Packs both balances into one number to compare with the last one shown: 5 coins and 20 gems
    // give 5,000,035. Different pairs stay distinct while the gems are between 0 and 1,000,002.
    // The widening comes before the multiplication, which would overflow an int from 2,148 coins
    // on.
    const long long key = static_cast<long long>(coins) * 1'000'003LL + gems;
    if (key == m_walletShown) return;
    m_walletShown = key;
    const std::string line = "سکه‌هایت: " + MathHelper::GetStringWithComma(coins) + "   الماس: " +
                             MathHelper::GetStringWithComma(gems);
    WalletText->setText(PersianLang::Instance ? PersianLang::Instance->GetText(line) : line);
}

void CurrencyShop::refreshBadges() {
    const float factor = DiscountFactor();
    // The same condition decides in BuyWithCash whether a coin or gem price is reduced, so change
    // both together. A factor of exactly 1 hides the boards.
    const bool on = IsUsableDiscountFactor(factor) && factor < 1.0f;
    for (std::size_t i = 0; i < DiscountBoard.size(); ++i) {
        setActive(DiscountBoard[i], on);
        // Boards and texts are separate lists that may differ in length; a board without a text is
        // still switched on.
        if (on && i < DiscountBoardText.size() && DiscountBoardText[i]) DiscountBoardText[i]->setText(DiscountText(factor));
    }
}

void CurrencyShop::SetCurrentTab(Tab tab) {
    // Clicks only on a real change. _currentTab starts as Coin, so a first opening on the coin
    // page makes no sound, while one on the gem page does.
    if (tab != _currentTab && MainMusic::Instance) MainMusic::Instance->Click();
    _currentTab = tab;
    RefreshButtons(tab);
    const int t = static_cast<int>(tab);
    // By now the value is recorded and the tab buttons are refreshed; only the pages keep their
    // earlier state.
    if (t < 0 || t > 4) {
        eng::Log::error("shop: no tab " + std::to_string(t) + "; the pages stay as they are");
        return;
    }
    setActive(CoinTab, tab == Tab::Coin);
    setActive(GemTab, tab == Tab::Gem);
    setActive(SpecialOfferTab, tab == Tab::SpecialOffer);
    setActive(ChestTab, tab == Tab::Chest);
    setActive(FreeTab, tab == Tab::Free);
    // Only these three pages have pack buttons to fill. The special offer page is set by
    // RefreshSpecialOffersPage.
    if (tab == Tab::Coin) RefreshCoinItems();
    else if (tab == Tab::Gem) RefreshGemItems();
    else if (tab == Tab::Chest) RefreshChestItems();
}

void CurrencyShop::RefreshButtons(Tab tab) {
    for (auto& b : TabButtons)
        if (b) b->Refresh(tab);
}

void CurrencyShop::refreshItems(const std::vector<eng::Ref<UI_CurrencyShop_Item>>& buttons, int type,
                                const std::vector<CurrencyDB::CurrencyBuyPack>& packs) {
    // Button i stands for pack i, and that same index is handed to Init. A refused pack therefore
    // leaves its button hidden instead of moving later packs up, which would shift their indices.
    // With 6 buttons and 4 packs, buttons 4 and 5 are hidden; packs beyond the last button are not
    // shown.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        if (i >= packs.size()) {
            buttons[i]->gameObject().setActive(false);
            continue;
        }
        const auto& pack = packs[i];
        if (!IsPriceCurrencyAllowed(type, pack.BuyWithCurrency)) {
            eng::Log::error("shop: " + std::string(CurrencyDB::ResourcePath) + " list " + std::to_string(type) + " entry " +
                            std::to_string(i) + " ('" + pack.Name + "') is priced in a currency that list does not take; not offered");
            buttons[i]->gameObject().setActive(false);
            continue;
        }
        buttons[i]->gameObject().setActive(true);
        buttons[i]->Init(type, static_cast<int>(i), pack);
    }
}

// In these three calls the list constant and the vector must name the same list: the constant
// selects the currency rule and goes to the button along with the index.
void CurrencyShop::RefreshCoinItems() { refreshItems(CoinTab_ItemButtons, CurrencyDB::CoinPackList, CurrencyDB::Instance().CoinPacks); }
void CurrencyShop::RefreshGemItems() { refreshItems(GemTab_ItemButtons, CurrencyDB::GemPackList, CurrencyDB::Instance().GemPacks); }
void CurrencyShop::RefreshChestItems() { refreshItems(ChestTab_ItemButtons, CurrencyDB::ChestList, CurrencyDB::Instance().Chests); }

void CurrencyShop::OnCloseClick() {
    if (MainMusic::Instance) MainMusic::Instance->Click();
    setActive(Window, false);
    // Lets the next opening start a new order. The store callback does not look at this flag, so
    // an answer that arrives after closing is still delivered.
    m_purchaseInFlight = false;
}

// ---------------------------------------------------------------- buying

std::string CurrencyShop::productTitle(int list, int index) {
    const auto& db = CurrencyDB::Instance();
    const std::vector<CurrencyDB::CurrencyBuyPack>* packs = nullptr;
    switch (list) {
    case CurrencyDB::CoinPackList: packs = &db.CoinPacks; break;
    case CurrencyDB::GemPackList: packs = &db.GemPacks; break;
    case CurrencyDB::ChestList: packs = &db.Chests; break;
    case CurrencyDB::SpecialPackList: packs = &db.SpecialPacks; break;
    // Any value outside the four lists means the welcome offer, as with the -1 from
    // BuyWellcomeOffer. It returns before the index check, so the index plays no part, and packs
    // is never null below.
    default: return db.FirstSpecialOffer.FarsiName.empty() ? "پیشنهاد خوش آمد" : db.FirstSpecialOffer.FarsiName;
    }
    // A bad index gives an empty title instead of reading past the list.
    if (index < 0 || index >= static_cast<int>(packs->size())) return {};
    const auto& p = (*packs)[static_cast<std::size_t>(index)];
    if (list == CurrencyDB::CoinPackList) return MathHelper::GetStringWithComma(p.Amount) + " سکه";
    if (list == CurrencyDB::GemPackList) return MathHelper::GetStringWithComma(p.Amount) + " الماس";
    return p.FarsiName;
}

// Takes a list and a position for a pack, or a negative list for the welcome offer, in which case
// the index is ignored. Each check that can refuse comes before the in-flight flag is set, so a
// refused call leaves the shop ready for the next tap.
void CurrencyShop::BuyWithCash(int list, int index) {
    if (m_purchaseInFlight) {
        eng::Log::info("shop: an order is already open; the second tap is ignored");
        return;
    }
    const auto& db = CurrencyDB::Instance();
    int price = db.FirstSpecialOffer.Price;
    if (list >= 0) {
        // Chests are deliberately absent: ChestList falls through to nullptr and is refused below,
        // because chests are priced in gems, not cash.
        const std::vector<CurrencyDB::CurrencyBuyPack>* packs = list == CurrencyDB::CoinPackList  ? &db.CoinPacks
                                                              : list == CurrencyDB::GemPackList    ? &db.GemPacks
                                                              : list == CurrencyDB::SpecialPackList ? &db.SpecialPacks
                                                                                                    : nullptr;
        if (packs == nullptr || index < 0 || index >= static_cast<int>(packs->size())) {
            eng::Log::error("shop: no cash pack " + std::to_string(list) + "/" + std::to_string(index) + " to buy");
            return;
        }
        price = (*packs)[static_cast<std::size_t>(index)].Price;
    }
    // The player pays what the button shows: the pack buttons show the discounted price.
    const float factor = DiscountFactor();
    // Special packs and the welcome offer are charged at their catalogue price whatever the factor
    // is.
    const bool discounted = list == CurrencyDB::CoinPackList || list == CurrencyDB::GemPackList;
    if (discounted && IsUsableDiscountFactor(factor) && factor < 1.0f) price = UI_CurrencyShop_Item::DiscountedPrice(price, factor);
    // Set before the call: if the store answers from inside Purchase, the callback clears the
    // flag, and setting it afterwards would leave the shop blocked.
    m_purchaseInFlight = true;
    const std::string productId = list >= 0 ? ShopCheckout::ProductId(list, index) : ShopCheckout::WelcomeOfferProductId();
    PurchaseServices::Get().Purchase(productId, productTitle(list, index), price,
                                     eng::bindFn(this, [this](std::optional<StorePurchase> order) {
                                         // Cleared for every answer, including one without an
                                         // order, so the player can try again.
                                         m_purchaseInFlight = false;
                                         if (!order) return;
                                         (void)ShopCheckout::Deliver(PurchaseServices::Get(), *order,
                                                                     [this](const ShopCheckout::Product& p, const UserData::Unit& ledger) {
                                                                         grant(p, ledger);
                                                                     });
                                     }));
}

// Shared by fresh orders and by those recovered in start. The ledger has to travel with each
// grant, so that the record of the order and the goods are stored in one unit.
void CurrencyShop::grant(const ShopCheckout::Product& product, const UserData::Unit& ledger) {
    const auto& db = CurrencyDB::Instance();
    if (product.IsWelcomeOffer()) {
        // Adds the done flag to a copy of the ledger, so the flag is stored together with the gems
        // and coins. Written separately, a kill in between could leave the offer granted but still
        // open, or closed without its goods.
        UserData::Unit offerDone(ledger);
        offerDone.SetBool(WellcomeOfferDoneKey, true);
        db.OnClickBuyWellcomeOffer({}, [this](bool a) {
            if (!a) return;
            // With the done flag stored, this check turns off the alert and, if the window is
            // open, swaps the offer button for the empty notice.
            CheckWellcomeOfferAvailble();
        }, offerDone);
        return;
    }
    if (product.list == CurrencyDB::SpecialPackList) {
        db.Buy(product.list, product.index, [this](bool r) {
            // Fires on either answer and carries no result; the window closes only when the
            // purchase went through.
            if (OnBuySpecial.hasSubscribers()) OnBuySpecial.invoke();
            if (r) setActive(Window, false);
        }, ledger);
        return;
    }
    db.Buy(product.list, product.index, [](bool) {}, ledger);
}

void CurrencyShop::OnSpecialBuyClick(int index) { BuyWithCash(CurrencyDB::SpecialPackList, index); }

void CurrencyShop::BuyWellcomeOffer(const std::string& /*name*/) {
    // The flag is also set when the offer runs out, so this stops a late tap as well as a second
    // purchase.
    if (WellcomeOfferDone()) return;
    BuyWithCash(-1, 0);
}

// ---------------------------------------------------------------- welcome offer

void CurrencyShop::CheckWellcomeOfferAvailble() {
    // Starts from "not available" and turns things on only when the offer proves to be running, so
    // a finished offer needs no branch of its own.
    setActive(SpecialOfferAlertObj, false);
    SetWellcomeOfferLastChance(false);
    WellcomeOfferIsAvailble = false;
    if (!WellcomeOfferDone()) {
        const std::int64_t now = NowTicks();
        std::int64_t start = WellcomeOfferStartTime();
        // Zero means the offer has never started, and an unreadable stored time reads as zero too.
        // Either way the countdown begins at this check.
        if (start == 0) {
            start = now;
            SetWellcomeOfferStartTime(start);
        } else if (start > now) {
            // The clock was moved back past the start: count from now rather
            // than show a negative time, so the offer still ends.
            eng::Log::warning("shop: the welcome offer started " + std::to_string((start - now) / TicksPerSecond) +
                              " s in the future (the clock was moved back); counting from now");
            start = now;
            SetWellcomeOfferStartTime(start);
        }
        // The subtraction is done on integers, so no precision is lost on the large tick values.
        // With the default 172,800 s, an offer begun 47 hours ago (169,200 s) is available, and
        // one at exactly 48 hours is over.
        const double elapsed = static_cast<double>(now - start) / static_cast<double>(TicksPerSecond);
        if (elapsed < static_cast<double>(WellcomeOfferValidateTime)) {
            WellcomeOfferIsAvailble = true;
            setActive(SpecialOfferAlertObj, true);
        } else {
            SetWellcomeOfferDone(true);
            // Stays true only until the next check, which clears it at the top and then skips this
            // branch because the offer is done.
            SetWellcomeOfferLastChance(true);
        }
    }
    if (IsOpen()) RefreshSpecialOffersPage();
}

void CurrencyShop::RefreshSpecialOffersPage() {
    setActive(WellComeOfferButtonObject, WellcomeOfferIsAvailble);
    setActive(SpecialOfferPageDontHaveAny, !WellcomeOfferIsAvailble);
}

} // namespace game
