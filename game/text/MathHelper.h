#pragma once
// Stateless helpers: the number and timer texts the game shows, a Persian
// duration text, easing curves, angle helpers and a line breaker for text that
// is already in display order.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class MathHelper final {
public:
    MathHelper() = delete;

    enum class EaseMode : int { Linear = 0, CubicIn = 1, CubicOut = 2, CubicInOut = 3 };

    // 1234567 -> "1,234,567", -5 -> "-5".
    [[nodiscard]] static std::string GetStringWithComma(int n);
    // A change of an amount: 1250 -> "+1,250", -6 -> "-6", 0 -> "0". The sign
    // is the ASCII one, which the Persian shaper keeps before the digits.
    [[nodiscard]] static std::string GetSignedStringWithComma(int n);
    // 125 -> 2':05" ; above an hour the hours come first: 3725 -> 1:2':05".
    [[nodiscard]] static std::string GetTimeString(int totalSeconds);
    // Days, hours, minutes and seconds in Persian, in display order (UTF-8).
    [[nodiscard]] static std::string GetLongTimeString(int totalSeconds);

    [[nodiscard]] static float ToRadians(float degrees) { return degrees * 0.017453292f; }
    [[nodiscard]] static float ToDegrees(float radians) { return radians * 57.295776f; }
    [[nodiscard]] static float GetEaseFlow(float flow, EaseMode mode);
    // Angle of p1 - p2 in the x-y plane, in degrees from -180 to 180.
    [[nodiscard]] static float GetDegrees(eng::Vec3 p1, eng::Vec3 p2);
    // In [0, 360).
    [[nodiscard]] static float GetDegreeStraight(float angle);
    // The signed shortest turn from angle1 to angle2, in [-180, 180].
    [[nodiscard]] static float GetNearestDegreeDiffrence(float angle1, float angle2);
    [[nodiscard]] static bool IsInRange(float value, float rangeMin, float rangeMax) { return rangeMin <= value && value <= rangeMax; }
    // 0 below min, 1 above max, linear in between.
    [[nodiscard]] static float GetValueInRange(float value, float min, float max);

    // Breaks display-order text (each line's logical start at its right end) into
    // lines of at most `lineLength` code units, the logical first line on top;
    // every line ends with "\n".
    [[nodiscard]] static std::u16string BreakIntoLines(std::u16string_view text, int lineLength);
    [[nodiscard]] static std::u16string BreakIntoLines(std::u16string_view text, int lineLength, int& linesCount);
    [[nodiscard]] static std::string BreakIntoLines(std::string_view utf8Text, int lineLength);
    [[nodiscard]] static std::string BreakIntoLines(std::string_view utf8Text, int lineLength, int& linesCount);

    // Each code unit c becomes the capital letter 'A' + c mod 26.
    [[nodiscard]] static std::string ConvertUnicodeNameToAsciiName(std::u16string_view unicodeName);
    [[nodiscard]] static std::string ConvertUnicodeNameToAsciiName(std::string_view utf8Name);
};
