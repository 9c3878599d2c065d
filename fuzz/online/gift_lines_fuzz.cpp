// The gift service's line answer over any bytes: at most ten whole gifts; and
// what the reference back-end writes for those gifts reads back the same.
#include "fuzz/FuzzSupport.h"
#include "game/online/GiftLines.h"
#include "game/online/Phone.h"
#include "server/GiftAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string in = fuzz::text(data, size);
    const auto r = game::Orvane::GiftLines::Parse(in);
    fuzz::check(r.gifts.size() <= static_cast<std::size_t>(game::Orvane::GiftLines::MaxGifts));
    fuzz::check(r.done || r.gifts.empty());
    std::vector<server::Gift> back;
    for (const auto& g : r.gifts) {
        fuzz::check(g.isFull);
        // The server writes reasons with lines that cannot end a gift early.
        if (g.Reason.find("---") == std::string::npos && g.Reason.find('\r') == std::string::npos)
            back.push_back(server::Gift{g.CategoryID, g.ItemID, g.Reason});
    }
    const auto again = game::Orvane::GiftLines::Parse(server::giftAnswer(back));
    fuzz::check(again.problem.empty());
    fuzz::check(again.gifts.size() == back.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        fuzz::check(again.gifts[i].CategoryID == back[i].category && again.gifts[i].ItemID == back[i].item);
        fuzz::check(again.gifts[i].Reason == back[i].reason);
    }
    // Pasting the same bytes keeps only code characters.
    for (char c : game::Orvane::Phone::KeepCodeCharacters(in)) fuzz::check(c != ' ' && c != 'x');
    return 0;
}
