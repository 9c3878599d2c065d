#pragma once
// The gift web service's line answer: "done" on the first line, then per
// gift a category line, an item line, reason lines and a "---" line. At most
// 10 gifts are read. A gift whose id lines are not whole numbers, or that the
// answer cuts off before its "---" line, is dropped with the rest of the
// answer (and said in `problem`): a half-read gift is never paid.
#include <string>
#include <string_view>
#include <vector>

#include "game/online/GiftStruct.h"

namespace game::Orvane {

struct GiftLines final {
    static constexpr int MaxGifts = 10;
    std::vector<GiftStruct> gifts;
    std::string problem; // empty when the whole answer was read
    bool done = false;   // the first line said "done"

    [[nodiscard]] static GiftLines Parse(std::string_view answer);
};

} // namespace game::Orvane
