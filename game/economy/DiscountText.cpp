#include "game/economy/DiscountText.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string ShortSingle(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // %g drops trailing zeros as the short form does; only the exponent letter differs.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    std::string s(buf);
    for (char& c : s) {
        if (c == 'e') c = 'E';
    }
    if (s == "-0") s = "0";
    return s;
}

std::string DiscountText(float factor) {
    const float percent = (1.0f - factor) * 100.0f;
    return std::string(DiscountLabelPrefix) + ShortSingle(percent);
}

bool IsUsableDiscountFactor(float factor) { return std::isfinite(factor) && factor > 0.0f; }

} // namespace game
