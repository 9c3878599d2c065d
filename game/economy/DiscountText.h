#pragma once
// The text of a discount badge: the Persian word for discount, a space and a
// percent sign (stored shaped, in display order), then the percentage
// (1 - factor) * 100 in single precision, in its short form.
#include <string>

namespace game {

// The Persian word followed by " %", in display order.
inline constexpr const char* DiscountLabelPrefix = "\xEF\xBB\x92\xEF\xAF\xBF\xEF\xBB\x94\xEF\xBA\xA8\xEF\xBA\x97 %";

// At most seven significant digits, no trailing zeros: 20, 12.5, 0.001, 1E-05.
[[nodiscard]] std::string ShortSingle(float value);
// 0.8 -> prefix + "20".
[[nodiscard]] std::string DiscountText(float factor);
// A factor the badges can show: finite and above 0 (a factor of 1 or more is no discount).
[[nodiscard]] bool IsUsableDiscountFactor(float factor);

} // namespace game
