#pragma once
// The player's wallet of coins and gems and the two boards that show them.
// Every earning and spending of the game goes through it. The balances live in
// the user data (read and written on every access); each change counts up or
// down on its board in real seconds, with a sound and a popup of the signed
// amount while the boards are shown. It lives for the whole run under the
// persistent root and is reached through Instance.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/frame/UserData.h"

namespace eng {
class Animator;
class AudioSource;
class GameObject;
class RectTransform;
class Text;
} // namespace eng

namespace game {

class CoinSystem_AddNumber;

class CoinSystem final : public eng::Component {
public:
    enum class VisibilityState : int { IsShowen = 0, IsHidden = 1 };

    static constexpr const char* COIN_PREFS_NAME = "Coin";
    static constexpr const char* GEM_PREFS_NAME = "Gem";
    static constexpr int StartingCoins = 1000;
    static constexpr int StartingGems = 0;
    // The part of each balance the currency shop granted for money. Earned
    // coins and gems are spent first, so it never exceeds the balance and
    // only falls once the balance does. A fresh start keeps it (MainManager::ResetProgress).
    static constexpr const char* PAID_COINS_PREFS_NAME = "ShopPaidCoins";
    static constexpr const char* PAID_GEMS_PREFS_NAME = "ShopPaidGems";

    // The currency shop's tabs the wallet opens.
    static constexpr int ShopTabCoin = 0;
    static constexpr int ShopTabGem = 1;
    // Installed by the currency shop for as long as it lives: opens it at a
    // tab. While nobody holds it, a shortage or a click on a board opens nothing.
    static inline eng::Hook<void(int tab)> OpenCurrencyShop{"CoinSystem::OpenCurrencyShop"};

    static inline eng::Ref<CoinSystem> Instance;

    // A running count animation.
    struct lerpClass final {
        int index = 0; // 0 coins, anything else gems
        int lerpStart = 0;
        int lerpTarget = 0;
        int lerpCurrent = 0;
        float lerpT = 0.0f; // seconds elapsed
        float lerpF = 0.0f; // progress
        std::function<void()> goLerp_result;
        bool isDone = false;
    };

    // ---- Authored.
    eng::Ref<eng::RectTransform> CoinPos; // where flying coins land
    eng::Ref<eng::AudioSource> Sfx;
    eng::Ref<eng::RectTransform> CoinBoardTransform;
    eng::Ref<eng::RectTransform> GemBoardTransform;
    float BoardMinSize = 100.0f;
    float BoardMaxSize = 300.0f;
    float EechLetterSize = 20.0f;
    eng::Ref<eng::Text> CoinText;
    eng::Ref<eng::Text> GemText;
    eng::Ref<eng::RectTransform> CoinBoardEndTransform;
    eng::Ref<eng::RectTransform> GemBoardEndTransform;
    eng::Ref<eng::GameObject> DiscountBoard;
    eng::Ref<eng::Text> DiscountBoardText;
    std::vector<eng::Ref<CoinSystem_AddNumber>> AddNumbers;
    eng::Ref<eng::Animator> BaseAnimator; // bool "IsShowen" slides the boards in and out
    float LerpDuration = 1.0f;

    // ---- State.
    // The popups held by coin gains, coin spending, gem gains and gem spending.
    eng::Ref<CoinSystem_AddNumber> AN_AC;
    eng::Ref<CoinSystem_AddNumber> AN_UC;
    eng::Ref<CoinSystem_AddNumber> AN_AG;
    eng::Ref<CoinSystem_AddNumber> AN_UG;
    std::vector<lerpClass> Lerps;
    float timeScaleRatio = 1.0f;
    float coinBoardTargetX = 0.0f;
    float gemBoardTargetX = 0.0f;

    // ---- Balances (the store, at once; setting them does not touch the boards).
    [[nodiscard]] static int Coin();
    static void SetCoin(int value);
    [[nodiscard]] static int Gem();
    static void SetGem(int value);
    [[nodiscard]] static int PaidCoins();
    [[nodiscard]] static int PaidGems();
    // Adds to `unit` that `coins` and `gems` of what it grants were paid for.
    static void NotePaid(UserData::Unit& unit, int coins, int gems);

    // Sums that would leave the int range stop at its limit. `with` (what the
    // sum pays or rewards: a flag, a ledger) is stored in one unit with the
    // new balance, so neither is ever kept without the other.
    void AddCoin(int value, bool mute = false, const UserData::Unit& with = {});
    void AddGem(int value, const UserData::Unit& with = {});
    // Spends when the balance allows; `onResult` hears true when paid, false when
    // not (before the shop is opened, with `showStoreNotEnough`). `with` is
    // stored with the payment, and only when it is paid.
    void UseCoin(int value, bool showStoreNotEnough, const std::function<void(bool)>& onResult, const UserData::Unit& with = {});
    // Shows (and logs) a gain of `value` over `old` that is stored already, in a
    // unit with something else.
    void ShowCoinChange(int old, int value, bool mute = false);
    void ShowGemChange(int old, int value);
    void UseGem(int value, bool showStoreNotEnough, const std::function<void(bool)>& onResult, const UserData::Unit& with = {});

    // ---- Visibility.
    void SetState(VisibilityState state) { SetCurrentState(state); }
    [[nodiscard]] VisibilityState CurrentState() const { return _currentState; }
    void SetCurrentState(VisibilityState state);
    [[nodiscard]] bool IsVisible() const { return _currentState == VisibilityState::IsShowen; }

    // ---- Boards. -1 stands for the stored balance.
    void RefreshCoinText(int coin);
    void RefreshGemText(int gem);
    void RefreshSizes();
    // The width a board aims at for a label of `characters` characters.
    [[nodiscard]] float BoardWidthFor(std::size_t characters) const;

    [[nodiscard]] eng::RectTransform* GetWorldCoinPos() const { return CoinPos.get(); }
    // The first popup, in pool order, whose object is inactive; nullptr when all are up.
    [[nodiscard]] CoinSystem_AddNumber* GetFree() const;

    // Bound to the boards' buttons.
    void OnClickCoinBoard();
    void OnClickGemBoard();

    // The online session announces a price factor here (below 1: a discount).
    void OnDiscountPrice(float factor);
    // The last usable factor announced (1 until one is): the shop prices cash packs with it.
    [[nodiscard]] float DiscountFactor() const { return m_discountFactor; }

    // ---- Engine hooks.
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("CoinPos", CoinPos).need("Sfx", Sfx).need("CoinBoardTransform", CoinBoardTransform)
            .need("GemBoardTransform", GemBoardTransform).need("CoinText", CoinText).need("GemText", GemText)
            .need("CoinBoardEndTransform", CoinBoardEndTransform).need("GemBoardEndTransform", GemBoardEndTransform)
            .need("DiscountBoard", DiscountBoard).need("DiscountBoardText", DiscountBoardText)
            .needEach("AddNumbers", AddNumbers).need("BaseAnimator", BaseAnimator);
    }

private:
    enum class Role { CoinGain, CoinSpend, GemGain, GemSpend };

    // Counts the board of `index` from `start` to `end`.
    void goLerp(int index, int start, int end, std::function<void()> result);
    void advanceLerps();
    void dropLerps(int index);
    void moveBoard(eng::RectTransform* board, float target);
    void refreshLabel(eng::Text* label, float& target, int amount);
    // A change while the boards are shown: sound, count and popup.
    void showChange(Role role, int oldValue, int newValue, bool mute);
    eng::Ref<CoinSystem_AddNumber>& slotOf(Role role);
    void playSfx();
    void openShop(int tab);

    VisibilityState _currentState = VisibilityState::IsShowen;
    bool m_discountAnnounced = false;
    float m_discountFactor = 1.0f;
};

} // namespace game
