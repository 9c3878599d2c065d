#pragma once
// The guided first day: one customer who wants one good, five conversations
// that explain the day, hints at the bag, the good and the customer, and the
// player's input held back to the one action each hint asks for. When the
// customer has left, the guided day is marked played and the shop opens again
// for the first real day.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/dialogue/ConversationData.h"

namespace eng {
class GameObject;
}

namespace game {

class Market_Item;
class Market_TutorialBlackPage;

class Market_Tutorial final : public eng::Component {
public:
    using Data = std::shared_ptr<const Conversation::ConversationData>;
    // Where the guided day stands; each step waits for the one before it.
    enum class Step : int {
        Waiting = 0,     // the camera's intro
        Welcome,         // Tip01
        CustomerComing,  // the customer walks in
        CustomerTip,     // Tip02 over the overlay
        BagTip,          // Tip03 over the overlay
        PickBag,         // the hint at the bags
        PickItem,        // the hint at the good
        ItemInfo,        // Tip04
        GiveItems,       // the hint at the customer
        Served,          // paid; the customer walks out
        Farewell,        // Tip05
        Done,
    };

    // Authored, in this order.
    std::vector<eng::Ref<eng::GameObject>> UselessObjs;
    std::vector<eng::Ref<eng::GameObject>> MoveButtons;
    Data Tip01;
    Data Tip02;
    eng::Ref<Market_Item> FirstItem;
    eng::Ref<Market_TutorialBlackPage> Tip02Obj;
    Data Tip03;
    eng::Ref<Market_TutorialBlackPage> Tip03Obj;
    eng::Ref<eng::GameObject> _pickBagHint;
    eng::Ref<eng::GameObject> _pickItemHint;
    eng::Ref<eng::GameObject> _giveArrowHint;
    Data Tip04;
    Data Tip05;

    // The timed steps' waits, seconds.
    float CustomerTipDelay = 5.0f;
    float StepDelay = 0.1f;
    float ItemInfoDelay = 1.0f;

    // A shop visit is the guided day when the frame asked for it, and also
    // whenever the guided day has never been finished (a shop opened directly,
    // not through the frame's shop transition, on a fresh install).
    [[nodiscard]] static bool IsTutorialVisit();

    void awake() override;

    void StartTutorial();
    void OnPickBag();
    void OnPickItem();
    void OnGiveItem();
    void OnCustomerLeft();
    // Plays `data` with every tap on the shop held back; `end` runs when it is
    // over, also when the conversation could not be played.
    void PlayConversation(const Data& data, std::function<void()> end);

    // Whether the round may take the hand-over now.
    [[nodiscard]] bool CanGive() const { return m_step == Step::GiveItems; }
    [[nodiscard]] Step CurrentStep() const { return m_step; }

    void showCustomerTip();
    void showBagTutorial();
    void goPickBag();
    void goPickItem();
    void shotItemInfo();
    void goToGiveItems();

    void requiredRefs(eng::RefCheck& check) const override {
        check.needEach("UselessObjs", UselessObjs).needEach("MoveButtons", MoveButtons).need("FirstItem", FirstItem)
            .need("Tip02Obj", Tip02Obj).need("Tip03Obj", Tip03Obj).need("_pickBagHint", _pickBagHint)
            .need("_pickItemHint", _pickItemHint).need("_giveArrowHint", _giveArrowHint);
    }

private:
    void setBlock(bool block) const;
    static void show(const eng::Ref<eng::GameObject>& g, bool active);
    // Turns the camera so that the seller and what a hint points at are both
    // seen; none gives the camera back to the seller.
    static void frame(const eng::Ref<eng::GameObject>& hint);
    void finish();

    Step m_step = Step::Waiting;
    double m_openedAt = 0.0;
};

} // namespace game
