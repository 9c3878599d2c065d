#pragma once
// Farid, a companion of the street: appears once StartEvent holds and is
// raised to stages 1 and 2 by buying them ("FaridBuyDone" + index).
#include <memory>
#include <string>

#include "engine/core/RefCheck.h"
#include "game/story/companions/Story_Companion.h"

namespace game {

class Story_Farid final : public Story_Companion {
public:
    std::shared_ptr<const Conversation::ConversationData> BuyFaridCon2;
    BuyItem Farid2Item;
    std::shared_ptr<const Conversation::ConversationData> BuyFaridCon3;
    BuyItem Farid3Item;

    void OnBuyJavad2Click() { buyStage(1); }
    void OnBuyJavad3Click() { buyStage(2); }

    void requiredRefs(eng::RefCheck& check) const override { requiredStages(check); }

protected:
    [[nodiscard]] bool bought(int index) const override;
    [[nodiscard]] std::string boughtKey(int index) const override { return "FaridBuyDone" + std::to_string(index); }
    [[nodiscard]] std::shared_ptr<const Conversation::ConversationData> stageConversation(int stage) const override {
        return stage == 1 ? BuyFaridCon2 : BuyFaridCon3;
    }
    [[nodiscard]] const BuyItem& stageItem(int stage) const override { return stage == 1 ? Farid2Item : Farid3Item; }
    // After stage 1: the item's success conversation, if it has one.
    void afterBuy(int stage) override;
};

} // namespace game
