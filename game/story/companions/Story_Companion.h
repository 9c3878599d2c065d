#pragma once
// What the two companions of the street share: three stages as separate
// scene objects of which exactly one is shown once the companion's event
// holds, and stages 1 and 2 bought for coins. The purchases live in the
// frame's user data, so a stage once bought stays bought across scenes and
// runs. Story_Javad and Story_Farid name their own fields and keys.
//
// The purchase is asked in the message box and paid with the wallet
// (CoinSystem::UseCoin, which tells the player when coins are short).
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

class Story_Companion : public eng::Component {
public:
    // The purchase of one stage, as the purchase page shows it.
    struct BuyItem {
        std::string Name;
        std::string Icon;
        std::string FarsiName; // shaped; "$" breaks the line
        int CoinPrice = 0;
        std::shared_ptr<const Conversation::ConversationData> SuccessConversation;
    };

    std::vector<eng::Ref<eng::GameObject>> Javads; // stages 0, 1 and 2 (named so in both companions)
    std::string StartEvent;
    // The buttons that buy stages 1 and 2, where the scene shows them (shown over
    // stages 0 and 1); optional, for whoever must find them on the screen.
    std::vector<eng::Ref<eng::GameObject>> BuyTags;

    // Shows the one stage the event and the purchases say.
    void Check();
    // The stage shown now, or -1 for none.
    [[nodiscard]] int ShownStage() const;
    // Stage 1 or 2: its price, and whether it is bought.
    [[nodiscard]] int StagePrice(int stage) const { return stageItem(stage).CoinPrice; }
    [[nodiscard]] bool StageBought(int stage) const { return bought(stage); }

    void start() override { Check(); }
    void onEnable() override;
    void onDisable() override;

protected:
    static constexpr std::size_t kStages = 3;
    // Three stages, each set, and the event they wait for.
    void requiredStages(eng::RefCheck& check) const {
        check.needEach("Javads", Javads).need("Javads: stages 0, 1 and 2", Javads.size() == kStages).need("StartEvent", !StartEvent.empty());
    }
    [[nodiscard]] virtual bool bought(int index) const = 0;
    // The user-data name of "stage `index` is bought".
    [[nodiscard]] virtual std::string boughtKey(int index) const = 0;
    void setBought(int index);
    [[nodiscard]] virtual std::shared_ptr<const Conversation::ConversationData> stageConversation(int stage) const = 0;
    [[nodiscard]] virtual const BuyItem& stageItem(int stage) const = 0;
    virtual void afterBuy(int /*stage*/) {}
    // Buying stage 1 or 2: the stage's conversation, then the purchase; a
    // paid purchase sets the stage's flag and shows it.
    void buyStage(int stage);

private:
    // `with` is stored with the payment, only when paid.
    void askPurchase(const BuyItem& item, const UserData::Unit& with, std::function<void(bool)> paid);
    eng::SubscriptionId m_sub = 0;
};

} // namespace game
