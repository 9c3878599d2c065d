#include "server/GiftAnswer.h"

namespace server {

std::string giftAnswer(const std::vector<Gift>& gifts) {
    if (gifts.empty()) return noGiftAnswer();
    std::string out = "done\n";
    for (const Gift& g : gifts) {
        out += std::to_string(g.category) + "\n" + std::to_string(g.item) + "\n";
        // A reason line that starts with "---" would end the gift early: such a
        // line is indented by a blank.
        std::string line;
        for (size_t i = 0; i <= g.reason.size(); ++i) {
            if (i == g.reason.size() || g.reason[i] == '\n') {
                if (line.rfind("---", 0) == 0) line.insert(0, " ");
                if (!line.empty() && line.back() == '\r') line.pop_back();
                out += line + "\n";
                line.clear();
            } else {
                line += g.reason[i];
            }
        }
        out += "---\n";
    }
    return out;
}

std::string noGiftAnswer() { return "none\n"; }

} // namespace server
