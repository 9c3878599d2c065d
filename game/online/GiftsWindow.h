#pragma once
// The gifts window: sends the typed code to the gift web service and shows
// the gifts of the answer one after another, or a notice or an error.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/Text.h"
#include "game/online/GiftStruct.h"

namespace game::Orvane {

class GiftSection;

class GiftsWindow final : public eng::Component {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> downloadingObj;
    eng::Ref<eng::GameObject> errorSection;
    eng::Ref<eng::GameObject> noGiftsObj;
    eng::Ref<eng::GameObject> closeButton;
    eng::Ref<GiftSection> giftSection;
    eng::Ref<eng::Text> errorText;
    bool validRequest = false;
    std::string code;
    int currentGiftIndex = 0;
    std::vector<GiftStruct> gifts;

    void awake() override;
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Root", Root)
            .need("downloadingObj", downloadingObj)
            .need("errorSection", errorSection)
            .need("noGiftsObj", noGiftsObj)
            .need("closeButton", closeButton)
            .need("giftSection", giftSection)
            .need("errorText", errorText);
    }

    void Activate(const std::string& theCode);
    void Deactivate();
    [[nodiscard]] bool IsShown() const;
    // Sends the same request again (same request id): when the first answer
    // was lost, the service answers it again rather than take another use.
    void RetryButton_Click();
    void CloseButton_Click() { Deactivate(); }
    [[nodiscard]] static std::string GetErrorText(const std::string& error);

    // The id of the current request, sent as `request` (a new one per dial).
    [[nodiscard]] const std::string& RequestId() const { return m_requestId; }

private:
    void send();
    void onAnswer(unsigned request, const std::string& body);
    void onFailure(unsigned request, const std::string& error);
    void onCollected(int cat, int item);

    // Only the answer of the latest request counts (a retry while one is under
    // way, or a second dial, makes the earlier one stale).
    unsigned m_request = 0;
    std::string m_requestId;
    // A refused session ticket is renewed once per request, then it is an error.
    bool m_renewedTicket = false;
};

} // namespace game::Orvane
