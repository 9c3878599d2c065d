#pragma once
// The currencies of the economy. Kept at the bottom of the game: analytics
// names a gain's currency, and the shops to come price in it.
namespace game {

enum class CurrencyType : int { Coin = 0, Gem = 1, Cash = 2 };

// "Coin", "Gem", "Cash"; "" for a value outside the enum.
[[nodiscard]] constexpr const char* CurrencyName(CurrencyType type) {
    switch (type) {
    case CurrencyType::Coin: return "Coin";
    case CurrencyType::Gem: return "Gem";
    case CurrencyType::Cash: return "Cash";
    }
    return "";
}

} // namespace game
