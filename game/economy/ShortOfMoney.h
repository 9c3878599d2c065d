#pragma once
// A price on a page that follows the wallet: while the coins (or gems) held
// fall short of it the price is greyed and a line says how many are held, so
// the player learns it before tapping; money coming in (from the currency
// shop over the page) lights it again. Polled each frame; a frame with the
// same wallet and price costs a comparison.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

namespace game {

class ShortOfMoney {
public:
    enum class Held { Coins, Gems };
    // The price's label (greyed when short) and the optional line under it
    // (told in coins: a gem price has none).
    void bind(eng::Text* price, eng::Text* line, Held held = Held::Coins);
    // Compares the wallet with `price`; returns whether it is short.
    bool follow(int price);
    // The next follow() redraws even if nothing changed (a new page's labels).
    void forget() { m_shownCoins = -1; m_shownPrice = -1; }
    [[nodiscard]] bool isShort() const { return m_short; }
    // The line, shaped: "not enough coins: you have N. Tap the button to get coins."
    [[nodiscard]] static std::string Line(int coins);
    static constexpr eng::Color kGreyed{0.55f, 0.55f, 0.55f, 1.0f};

private:
    eng::Ref<eng::Text> m_price;
    eng::Ref<eng::Text> m_line;
    eng::Color m_priceColor{};
    bool m_priceColorKept = false;
    bool m_short = false;
    int m_shownCoins = -1;
    int m_shownPrice = -1;
    Held m_held = Held::Coins;
};

} // namespace game
