#pragma once
// The gift web service's line answer: "done", then for each gift its category
// line, its item line, its reason lines and a "---" line. Anything else on the
// first line means no gifts; the game reads at most 10 gifts.
#include <string>
#include <vector>

#include "server/Storage.h"

namespace server {

[[nodiscard]] std::string giftAnswer(const std::vector<Gift>& gifts);
// The answer for an unknown or used-up code.
[[nodiscard]] std::string noGiftAnswer();

} // namespace server
