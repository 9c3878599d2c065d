/*
 * Greys a price label and shows its optional warning line while the wallet is short: bind() picks
 * the labels and the currency, and follow() re-reads the wallet but touches the labels only when
 * the balance or the price differs from the last draw.
 */
#include "game/economy/ShortOfMoney.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/text/MathHelper.h"
#include "game/text/PersianLang.h"

namespace game {

void ShortOfMoney::bind(eng::Text* price, eng::Text* line, Held held) {
    // The label's own colour is kept from the first bind: a label greyed by a
    // short page before must not take grey as its colour.
    if (m_price.get() != price) m_priceColorKept = false;
    m_price = price;
    m_line = line;
    m_held = held;
    forget();
}

std::string ShortOfMoney::Line(int coins) {
    const std::string line = "سکه‌ات کافی نیست: " + MathHelper::GetStringWithComma(std::max(0, coins)) +
                             " سکه داری. دکمه را بزن تا سکه بگیری";
    return PersianLang::Instance ? PersianLang::Instance->GetText(line) : line;
}

bool ShortOfMoney::follow(int price) {
    const int coins = m_held == Held::Gems ? CoinSystem::Gem() : CoinSystem::Coin();
    if (coins == m_shownCoins && price == m_shownPrice) return m_short;
    m_shownCoins = coins;
    m_shownPrice = price;
    // Holding exactly the price is enough: 500 against 500 is not short, 499 is.
    m_short = coins < price;
    if (m_price) {
        if (!m_priceColorKept) {
            m_priceColor = m_price->color();
            m_priceColorKept = true;
        }
        eng::Color c = m_short ? kGreyed : m_priceColor;
        // The label's own alpha stays when it is greyed, so a translucent price does not turn
        // opaque.
        c.a = m_priceColor.a;
        m_price->setColor(c);
    }
    if (m_line) {
        m_line->gameObject().setActive(m_short);
        if (m_short) m_line->setText(Line(coins));
    }
    return m_short;
}

} // namespace game
