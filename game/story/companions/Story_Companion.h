#pragma once
// A companion of the street: his stages as separate scene objects of which
// exactly one is shown once his event holds, every stage after the first
// bought for coins. Who he is, what each stage costs and looks like, and what
// is said around a purchase are data (StoryCompanionsData); this component is
// the same for every companion. The purchases live in the frame's user data
// under Name + "BuyDone" + stage, so a stage once bought stays bought across
// scenes and runs.
//
// The purchase is asked on the street's purchase page (or, in a scene without
// one, in the message box) and paid with the wallet in one unit with its flag.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "game/frame/UserData.h"

namespace game {

namespace Conversation {
struct ConversationData;
}

class Story_Companion final : public eng::Component {
public:
    // The purchase of one stage, as the purchase page shows it.
    struct BuyItem {
        std::string Name;
        std::string Icon;
        std::string FarsiName; // shaped; "$" breaks the line
        int CoinPrice = 0;
        // Played once the stage is paid (its result is ignored); may be null.
        std::shared_ptr<const Conversation::ConversationData> SuccessConversation;
    };
    // What buying stage k (1, 2, ...) takes: the talk before it and the item.
    struct Deal {
        std::shared_ptr<const Conversation::ConversationData> Conversation;
        BuyItem Item;
    };

    std::string Name; // the stored flags' prefix
    std::vector<eng::Ref<eng::GameObject>> Javads; // the stages' looks, stage 0 first
    std::string StartEvent;
    std::vector<Deal> Deals; // Deals[k - 1] buys stage k: one fewer than the stages
    // The buttons that buy stages 1, 2, ... (BuyTags[k - 1] over stage k - 1),
    // where the scene shows them; for whoever must find them on the screen.
    std::vector<eng::Ref<eng::GameObject>> BuyTags;

    // Shows the one stage the event and the purchases say.
    void Check();
    // The stage shown now, or -1 for none.
    [[nodiscard]] int ShownStage() const;
    [[nodiscard]] int StageCount() const { return static_cast<int>(Javads.size()); }
    // A stage after the first: its price (0 for none), and whether it is bought.
    [[nodiscard]] int StagePrice(int stage) const;
    [[nodiscard]] bool StageBought(int stage) const;
    // The user-data name of "stage `stage` is bought".
    [[nodiscard]] std::string BoughtKey(int stage) const { return Name + "BuyDone" + std::to_string(stage); }
    // Buying a stage after the first: its conversation, then the purchase; a
    // paid purchase sets the stage's flag, shows it and plays the thanks.
    void BuyStage(int stage);

    void start() override { Check(); }
    void onEnable() override;
    void onDisable() override;
    void requiredRefs(eng::RefCheck& check) const override;

private:
    [[nodiscard]] const Deal* deal(int stage) const;
    // `with` is stored with the payment, only when paid.
    void askPurchase(const BuyItem& item, const UserData::Unit& with, std::function<void(bool)> paid);
    eng::SubscriptionId m_sub = 0;
};

} // namespace game
