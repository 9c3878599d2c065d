#pragma once
// The window in which the player gets coins, gems, chests, boosters and free
// coins: five pages behind five tab buttons, pack buttons filled from the
// currency catalogue, the discount badges of the online price factor, and the
// timing of the one-time welcome offer. It lives under the persistent root and
// holds CoinSystem::OpenCurrencyShop, so every shortage and the wallet's boards
// open it. Cash packs are paid through the app store (PurchaseServices) and
// granted once per paid order (ShopCheckout).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/economy/CurrencyDB.h"
#include "game/economy/ShopCheckout.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class CurrencyShop_TabButton;
class UI_CurrencyShop_Item;

class CurrencyShop final : public eng::Component {
public:
    enum class Tab : int { Coin = 0, Gem = 1, SpecialOffer = 2, Chest = 3, Free = 4 };

    static inline eng::Ref<CurrencyShop> Instance;

    static constexpr const char* WellcomeOfferStartTimeKey = "WellcomeOfferStartTime"; // global, ticks as decimal text
    static constexpr const char* WellcomeOfferDoneKey = "WellcomeOfferDone";
    static constexpr const char* WellcomeOfferLastChanceKey = "WellcomeOfferLastChance";
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    // The device's local clock in ticks of 100 ns since 0001-01-01 00:00.
    // Tests put a simulated clock here.
    static inline std::function<std::int64_t()> LocalClockTicks;
    [[nodiscard]] static std::int64_t DeviceLocalTicks();
    [[nodiscard]] static std::int64_t NowTicks() { return LocalClockTicks ? LocalClockTicks() : DeviceLocalTicks(); }

    // ---- Authored.
    eng::Ref<eng::GameObject> Window;
    eng::Ref<eng::GameObject> CloseButtonObj; // optional, for whoever must find it on the screen
    eng::Ref<eng::GameObject> CoinTab;
    eng::Ref<eng::GameObject> GemTab;
    eng::Ref<eng::GameObject> SpecialOfferTab;
    eng::Ref<eng::GameObject> ChestTab;
    eng::Ref<eng::GameObject> FreeTab;
    std::vector<eng::Ref<CurrencyShop_TabButton>> TabButtons;
    eng::Ref<eng::GameObject> SpecialOfferAlertObj;
    std::vector<eng::Ref<eng::GameObject>> DiscountBoard;
    std::vector<eng::Ref<eng::Text>> DiscountBoardText;
    std::vector<eng::Ref<UI_CurrencyShop_Item>> CoinTab_ItemButtons;
    std::vector<eng::Ref<UI_CurrencyShop_Item>> GemTab_ItemButtons;
    std::vector<eng::Ref<UI_CurrencyShop_Item>> ChestTab_ItemButtons;
    eng::Ref<eng::GameObject> WellComeOfferButtonObject;
    eng::Ref<eng::GameObject> SpecialOfferPageDontHaveAny;
    eng::Ref<eng::Text> WalletText; // optional: the coins and gems held, kept in step while open
    int WellcomeOfferValidateTime = 48 * 3600; // seconds

    // ---- State.
    bool WellcomeOfferIsAvailble = false;
    eng::Event<> OnBuySpecial;

    // ---- Stored.
    [[nodiscard]] static std::int64_t WellcomeOfferStartTime();
    static void SetWellcomeOfferStartTime(std::int64_t ticks);
    [[nodiscard]] static bool WellcomeOfferDone();
    static void SetWellcomeOfferDone(bool v);
    [[nodiscard]] static bool WellcomeOfferLastChance();
    static void SetWellcomeOfferLastChance(bool v);

    // The online price factor as the wallet last heard it (1: no discount).
    [[nodiscard]] static float DiscountFactor();

    void ShowTab(Tab tab);
    [[nodiscard]] Tab CurrentTab() const { return _currentTab; }
    void SetCurrentTab(Tab tab);
    [[nodiscard]] bool IsOpen() const;

    void RefreshButtons(Tab tab);
    void RefreshCoinItems();
    void RefreshGemItems();
    void RefreshChestItems();

    void OnCloseClick();
    void OnSpecialBuyClick(int index);
    void OnClickBuyWellcomeOffer() { BuyWellcomeOffer({}); }
    void BuyWellcomeOffer(const std::string& name);
    void CheckWellcomeOfferAvailble();
    void RefreshSpecialOffersPage();

    // A pack priced in cash: the app store takes the money, then the catalogue
    // grants `list`/`index` once. A tap while an order is open is ignored.
    void BuyWithCash(int list, int index);
    [[nodiscard]] bool PurchaseInFlight() const { return m_purchaseInFlight; }

    // Whether the catalogue's `list` may price a pack in `currency`: the cash
    // packs are granted without an in-game charge, so only cash is sound for
    // them; chests are charged in gems.
    [[nodiscard]] static bool IsPriceCurrencyAllowed(int list, CurrencyType currency);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Window", Window).need("CoinTab", CoinTab).need("GemTab", GemTab).need("SpecialOfferTab", SpecialOfferTab)
            .need("ChestTab", ChestTab).need("FreeTab", FreeTab).needEach("TabButtons", TabButtons)
            .need("SpecialOfferAlertObj", SpecialOfferAlertObj).needEach("DiscountBoard", DiscountBoard)
            .needEach("DiscountBoardText", DiscountBoardText).needEach("CoinTab_ItemButtons", CoinTab_ItemButtons)
            .needEach("GemTab_ItemButtons", GemTab_ItemButtons).needEach("ChestTab_ItemButtons", ChestTab_ItemButtons)
            .need("WellComeOfferButtonObject", WellComeOfferButtonObject)
            .need("SpecialOfferPageDontHaveAny", SpecialOfferPageDontHaveAny);
    }

private:
    void refreshItems(const std::vector<eng::Ref<UI_CurrencyShop_Item>>& buttons, int type,
                      const std::vector<CurrencyDB::CurrencyBuyPack>& packs);
    void refreshBadges();
    void refreshWallet();
    void grant(const ShopCheckout::Product& product, const UserData::Unit& ledger);
    [[nodiscard]] static std::string productTitle(int list, int index);

    Tab _currentTab = Tab::Coin;
    bool m_purchaseInFlight = false;
    long long m_walletShown = -1;
};

} // namespace game
