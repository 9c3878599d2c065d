#include "game/story/events/EventName.h"

#include <cctype>

namespace game::GameEvents {

std::string SameEventKey(const std::string& name) {
    std::size_t b = 0;
    std::size_t e = name.size();
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (b < e && space(name[b])) ++b;
    while (e > b && space(name[e - 1])) --e;
    std::string out = name.substr(b, e - b);
    // ASCII only: authored event names are Latin identifiers; other bytes stay as they are.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace game::GameEvents
