/*
 * Parses the gift service's text answer into a GiftLines. The first line must begin with "done" in
 * upper or lower case; after it a gift takes a category line, an item line, any number of reason
 * lines and a closing line that begins with "---". Parse stops at the first malformed gift, sets
 * problem and keeps the gifts read before it.
 */
#include "game/online/GiftLines.h"

#include <cctype>
#include <charconv>

namespace game::Orvane {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole trimmed line must be a number: " 12 " gives 12, but "12a" fails because reading stops
// before its end. out may have changed even on failure.
bool toInt(std::string_view line, int& out) {
    const std::string_view t = trim(line);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && p == t.data() + t.size();
}

// Splits at "\n" (a "\r" before it is dropped).
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // A final line break adds no empty line: "a\n" gives just "a", since start then equals the
    // size.
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view l = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        out.push_back(l);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

} // namespace

GiftLines GiftLines::Parse(std::string_view answer) {
    GiftLines r;
    const std::vector<std::string_view> ls = lines(answer);
    if (ls.empty()) return r;
    std::string first(trim(ls[0]));
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Searching from position 0 tests the prefix only, so "Done!" passes too.
    if (first.rfind("done", 0) != 0) return r;
    r.done = true;
    size_t i = 1;
    // Gifts beyond MaxGifts are left unread without setting problem.
    while (i < ls.size() && static_cast<int>(r.gifts.size()) < MaxGifts) {
        // Blank lines where a gift would start (a trailing line break) end the answer.
        if (trim(ls[i]).empty()) {
            bool rest = false;
            for (size_t k = i; k < ls.size(); ++k) rest = rest || !trim(ls[k]).empty();
            // If text follows further down, the blank line goes on to toInt and is reported as a
            // bad category.
            if (!rest) break;
        }
        GiftStruct g;
        if (!toInt(ls[i], g.CategoryID)) {
            r.problem = "line " + std::to_string(i + 1) + ": the category is not a whole number";
            return r;
        }
        if (i + 1 >= ls.size() || !toInt(ls[i + 1], g.ItemID)) {
            r.problem = "line " + std::to_string(i + 2) + ": the item is not a whole number";
            return r;
        }
        size_t k = i + 2;
        std::string reason;
        bool ended = false;
        for (; k < ls.size(); ++k) {
            if (ls[k].rfind("---", 0) == 0) {
                ended = true;
                break;
            }
            if (k > i + 2) reason += '\n';
            reason.append(ls[k]);
        }
        if (!ended) {
            r.problem = "line " + std::to_string(i + 1) + ": the gift has no closing '---' line";
            return r;
        }
        g.Reason = std::move(reason);
        g.isFull = true;
        r.gifts.push_back(std::move(g));
        // Steps over the closing line: a gift at i = 1 with one reason line has its "---" at k =
        // 4, so the next starts at 5.
        i = k + 1;
    }
    return r;
}

} // namespace game::Orvane
