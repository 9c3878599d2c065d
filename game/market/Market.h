#pragma once
// The controller of the shop scene: one visit is one day. It owns the day's
// state, the countdown, the boosters taken for the day, the day's coin
// account, the player's four actions with the reach rule, and the
// companions' shares of the earnings.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/frame/SceneController.h"

namespace eng {
class AudioSource;
class Button;
class Camera;
class Canvas;
class GameObject;
} // namespace eng

namespace game {

class Bag;
class BagShelf;
class Market_Camera;
class Market_CustomerManager;
class Market_GameTimer;
class Market_Item;
class Market_PriceLogger;
class Market_Seller;
class Market_SellerStops;
class Market_Trash;
class Market_Tutorial;
class Market_UI_BagControl;
class Market_UI_BagInfo;
class Market_UI_GameOver;
class Market_UI_ItemInfos;
class Market_UI_StartGame;
class PlayerVoice;
class ThrowableObject;

class Market final : public SceneController {
public:
    enum class State : int { Intro = 0, GamePlay = 1, GameOver = 2 };
    enum class CoinType : int { Item = 0, Bag = 1 };

    static inline eng::Ref<Market> Instance;

    State CurrentState = State::Intro;
    int MaxTime = 120;
    float CameraLimit_Right = 15.0f;
    float CameraLimit_Left = -15.0f;
    float CharacterLimit_Right = 8.5f;
    float CharacterLimit_Left = -12.0f;
    eng::Event<int> OnChangeCoin;
    eng::Event<> OnBoosterChange;
    eng::Ref<Market_Seller> seller;
    eng::Ref<eng::Camera> MainCamera;
    eng::Ref<Market_Camera> _camera;
    int currentCapacity = 0;
    eng::Ref<Bag> currentBag;
    std::vector<eng::Ref<Market_Item>> currentItem;
    eng::Ref<eng::Canvas> _canvas;
    eng::Ref<Market_UI_BagInfo> _bagInfo;
    eng::Ref<Market_SellerStops> _sellerStops;
    eng::Ref<Market_CustomerManager> customerManager;
    eng::Ref<BagShelf> _bagShelf;
    eng::Ref<Market_UI_BagControl> _bagControl;
    eng::Ref<Market_PriceLogger> _priceLogger;
    float PickDistanceLimit = 1.2f;
    float ItemCostRatio = 0.1f;
    eng::Ref<eng::GameObject> _gamePlayBaseUI;
    eng::Ref<eng::Button> _walkLeftButton;
    eng::Ref<eng::Button> _walkRightButton;
    eng::Ref<Market_UI_StartGame> _startGamePage;
    eng::Ref<Market_UI_GameOver> _gameOverPage;
    eng::Ref<Market_GameTimer> _timer;
    float ItemUpgradedAddPriceRatio = 0.05f;
    eng::Ref<eng::AudioSource> _clockSfx;
    eng::Ref<eng::AudioSource> _bellSfx;
    bool clockSfxPlayed = false;
    bool TutorialBlock = false;
    eng::Ref<Market_Trash> _trash;
    eng::Ref<Market_UI_ItemInfos> ItemInfos;
    float TouchHoldTime = 0.5f;
    eng::Prefab SmallBag;
    eng::Prefab MediumBag;
    eng::Prefab BigBag;
    int CurrentCoin = 0;
    bool IsTutorial = false;
    eng::Ref<Market_Tutorial> Tutorial;
    int itemCoins = 0;
    int itemTrashCoins = 0;
    int bagCoins = 0;
    float currentTimer = 0.0f;
    bool isPause = false;
    bool isForceExit = false;
    bool IsBooster_DoubleCoin = false;
    bool IsBooster_ExtraPatience = false;
    bool IsBooster_ShowItemsInfo = false;
    // The action a tap away from the seller waits for while he walks there
    // (one at a time: the next tap replaces it, a tap on the same thing cancels it).
    enum class Queued : int { None = 0, Bag = 1, Item = 2, Give = 3 };
    Queued queued = Queued::None;
    eng::Ref<Bag> lastBag;          // the bag queued
    eng::Ref<Market_Item> lastItem; // the good queued
    float GameOverPageDelay = 2.0f;

    // Whole coins from an amount: nearest integer, halves to the even neighbour.
    [[nodiscard]] static int RoundCoins(double amount);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void StartGame();
    [[nodiscard]] bool IsGamePlay() const { return CurrentState == State::GamePlay; }
    void AddCoin(int coin, CoinType type, eng::Vec3 pos);
    void UseCoin(int coin, CoinType type, eng::Vec3 pos);
    [[nodiscard]] int GetItemIncome() const { return itemCoins; }
    [[nodiscard]] int GetItemCost() const { return itemTrashCoins; }
    [[nodiscard]] int GetBagCost() const { return bagCoins; }
    [[nodiscard]] int GetRealPrice(int price) const;
    // What taking one good from the shelf costs now.
    [[nodiscard]] int GetItemCostPrice() const;
    [[nodiscard]] int GetJavadCut() const;
    [[nodiscard]] int GetFaridCut() const;

    void OnBagClick(Bag& b);
    void OnClickItem(Market_Item& item);
    void OnGiveClick();
    void OnTrashClick();
    void OnBagPickedUp(Bag& b);
    void OnBagDrop();

    [[nodiscard]] bool HasQueued() const { return queued != Queued::None; }
    // Where the queued action takes the seller (false: nothing queued).
    [[nodiscard]] bool QueuedTargetX(float& x) const;
    void CancelQueued();

    [[nodiscard]] bool IsPositionOk(eng::Vec3 pos) const;
    [[nodiscard]] eng::Vec3 GetTrashPos() const;
    void MoveTrashBinDoor();
    [[nodiscard]] ThrowableObject* GetThrowableObject(int type);
    template <class E>
    [[nodiscard]] ThrowableObject* GetThrowableObject(E type) {
        return GetThrowableObject(static_cast<int>(type));
    }
    [[nodiscard]] eng::Vec2 worldToUISpace(eng::Vec3 worldPos) const;
    [[nodiscard]] bool PointerOnUI() const;
    void SetPause(bool pause) { isPause = pause; }
    void SetTimerToEnd();
    [[nodiscard]] PlayerVoice* GetPlayerVoice() const;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("seller", seller).need("MainCamera", MainCamera).need("_camera", _camera).need("_canvas", _canvas)
            .need("_bagInfo", _bagInfo).need("_sellerStops", _sellerStops).need("customerManager", customerManager)
            .need("_bagShelf", _bagShelf).need("_bagControl", _bagControl).need("_priceLogger", _priceLogger)
            .need("_gamePlayBaseUI", _gamePlayBaseUI).need("_startGamePage", _startGamePage)
            .need("_gameOverPage", _gameOverPage).need("_timer", _timer).need("_clockSfx", _clockSfx)
            .need("_bellSfx", _bellSfx).need("ItemInfos", ItemInfos).need("SmallBag", SmallBag)
            .need("MediumBag", MediumBag).need("BigBag", BigBag).need("Tutorial", Tutorial);
    }

private:
    // `mayWalk` false: the seller has just walked there; an action still out of
    // reach is dropped instead of walking again (a stop placed too far away
    // would otherwise send him back and forth for the rest of the day).
    void bagClick(Bag& b, bool mayWalk, float slack);
    void itemClick(Market_Item& item, bool mayWalk, float slack);
    void giveClick(bool mayWalk, float slack);
    // A tap while the seller walks for a queued action: true when it only
    // cancelled that action (the same thing tapped again); otherwise the walk
    // is stopped and the tap goes on as if he stood still.
    bool retap(Queued kind, const void* target);
    [[nodiscard]] bool inReach(float x, float slack) const;
    // The walk's arrival tolerance: after a walk the seller stands at his stop, give or take this.
    [[nodiscard]] float arrivalSlack() const;
    void walkTo(float x, std::function<void()> arrival);
    void timeOver();
    // The camera looks down from the sky onto the shop, then the guided day begins.
    void tutorialIntro();
    void refreshBagControl();
};

} // namespace game
