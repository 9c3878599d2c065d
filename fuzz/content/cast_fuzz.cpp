// A member of a conversation's cast over any bytes: a value, or errors naming the file; never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/dialogue/ConversationAvatarTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "cast.json";
    using game::Conversation::ConversationAvatarTemplate;
    const auto r = fuzz::parseAsset<ConversationAvatarTemplate>(fuzz::text(data, size), label, &ConversationAvatarTemplate::Parse);
    fuzz::checkResult(r, label);
    return 0;
}
