#pragma once
// One gift on the gifts window: its picture, name and reason, and the
// button that collects it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/online/GiftStruct.h"

namespace game::Orvane {

class GiftSection final : public eng::Component {
public:
    eng::Event<int, int> OnCollected;
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Image> itemImage;
    eng::Ref<eng::Text> itemNameText;
    eng::Ref<eng::Text> reasonText;
    std::string reason;
    int catID = 0;
    int itemID = 0;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Root", Root).need("itemImage", itemImage).need("itemNameText", itemNameText).need("reasonText", reasonText);
    }

    void Activate(const GiftStruct& gift) { Activate(gift.CategoryID, gift.ItemID, gift.Reason); }
    void Activate(int cat, int item, const std::string& why);
    void Deactivate();
    void CollectButton_Click();

    // textFormat with the item id in place of every {0}.
    [[nodiscard]] static std::string FormatName(const std::string& textFormat, int item);
};

} // namespace game::Orvane
