/*
 * Shows a single gift and announces when it is collected. Activate stores the ids and looks up the
 * category for the picture and name, and the button later sends those stored ids to the
 * subscribers.
 */
#include "game/online/GiftSection.h"

#include "engine/core/GameObject.h"
#include "game/online/FetchGifts.h"
#include "game/text/PersianLang.h"

namespace game::Orvane {

std::string GiftSection::FormatName(const std::string& textFormat, int item) {
    std::string out = textFormat;
    const std::string id = std::to_string(item);
    // The search resumes behind the inserted id. With "Hat {0}/{0}" and item 12, the first match
    // at 4 gives "Hat 12/{0}", the search goes on from 6, and the result is "Hat 12/12".
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + id.size())) out.replace(at, 3, id);
    return out;
}

void GiftSection::Activate(int cat, int item, const std::string& why) {
    catID = cat;
    itemID = item;
    reason = why;
    if (FetchGifts::Instance) {
        for (const RewardCategory& c : FetchGifts::Instance->categories) {
            if (c.categoryIndex != cat) continue;
            itemImage->setSprite(c.icon);
            itemNameText->setText(FormatName(c.textFormat, item));
            break;
        }
    }
    reasonText->setText(PersianLang::Instance ? PersianLang::Instance->GetText(why) : why);
    Root->setActive(true);
}

void GiftSection::Deactivate() {
    Root->setActive(false);
}

void GiftSection::CollectButton_Click() {
    // Hidden before the announcement: the window's listener shows the next
    // gift in this same section, which must stay shown.
    Deactivate();
    if (OnCollected.hasSubscribers()) OnCollected.invoke(catID, itemID);
}

} // namespace game::Orvane
