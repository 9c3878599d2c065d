// A conversation (its cast members load from the real content) over any bytes: a value, or errors naming the file; never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/dialogue/ConversationAvatarTemplate.h"
#include "game/dialogue/ConversationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "conversation.json";
    using game::Conversation::ConversationData;
    // Cast members are cached by path; a fresh cache keeps every run the same.
    game::Conversation::ConversationAvatarTemplate::ClearCache();
    const auto r = fuzz::parseAsset<ConversationData>(fuzz::text(data, size), label, &ConversationData::Parse);
    fuzz::checkResult(r, label);
    if (!r.ok()) return 0;
    for (const auto& e : r.value->Validate()) fuzz::check(e.rfind(label + ": ", 0) == 0);
    return 0;
}
