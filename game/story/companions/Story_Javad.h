#pragma once
// Javad, a companion of the street: appears once StartEvent holds and is
// raised to stages 1 and 2 by buying them ("JavadBuyDone" + index).
#include <memory>
#include <string>

#include "engine/core/RefCheck.h"
#include "game/story/companions/Story_Companion.h"

namespace game {

class Story_Javad final : public Story_Companion {
public:
    std::shared_ptr<const Conversation::ConversationData> BuyJavadCon2;
    BuyItem Javad2Item;
    std::shared_ptr<const Conversation::ConversationData> BuyJavadCon3;
    BuyItem Javad3Item;

    void OnBuyJavad2Click() { buyStage(1); }
    void OnBuyJavad3Click() { buyStage(2); }

    void requiredRefs(eng::RefCheck& check) const override { requiredStages(check); }

protected:
    [[nodiscard]] bool bought(int index) const override;
    [[nodiscard]] std::string boughtKey(int index) const override { return "JavadBuyDone" + std::to_string(index); }
    [[nodiscard]] std::shared_ptr<const Conversation::ConversationData> stageConversation(int stage) const override {
        return stage == 1 ? BuyJavadCon2 : BuyJavadCon3;
    }
    [[nodiscard]] const BuyItem& stageItem(int stage) const override { return stage == 1 ? Javad2Item : Javad3Item; }
};

} // namespace game
