#pragma once
// The page at the end of a day: the day's account, the companions' shares,
// the total flown into the wallet (paid when the first coin lands; nothing in
// a replay of the story), and the choice of another day or the way back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace eng

namespace game {

class Market_UI_GameOver final : public eng::Component {
public:
    static constexpr const char* CoinWord = "ﻪﻜﺳ "; // "coins" and a space, before the total
    static constexpr float ShowTime = 0.6f;          // the page's show animation

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Text> _itemsValueText;
    eng::Ref<eng::Text> _bagsValueText;
    eng::Ref<eng::Text> _customersValueText;
    eng::Ref<eng::Text> _peykValueText;
    eng::Ref<eng::Text> _mascotValueText;
    eng::Ref<eng::Text> _totalValueText;
    // The day at a glance: its number and its customers; the best day so far.
    eng::Ref<eng::Text> _dayText;
    eng::Ref<eng::Text> _bestDayText;
    eng::Ref<eng::RectTransform> _coinSpawnRect;
    // The best-day badges beside the title, shown on a record day.
    std::vector<eng::Ref<eng::GameObject>> _particlesObj;
    eng::Ref<eng::GameObject> _doubleCoinObj;
    eng::Ref<eng::GameObject> _light;
    float _lightRotateSpeed = 30.0f;
    eng::Ref<eng::AudioSource> _winSfx;
    eng::Ref<eng::Button> _againButton;
    eng::Ref<eng::Button> _backButton;
    bool canClick = false;
    int _coin = 0;

    // Under the total, in place of the best day, on a day played in a replay (logical Persian).
    static constexpr const char* UnpaidLine = "بازپخش است: درآمد این روز به کیف پول نمی‌رود";
    // The best day's result so far, global like the shop's other records.
    static constexpr const char* BestDayKey = "MarketBestDay";

    // The number of flying coins for a result (1..15, one per 50).
    [[nodiscard]] static int FlyingCoins(int result);
    // "-" below 1, else "+" and the grouped amount.
    [[nodiscard]] static std::string ShareText(int share);
    // A row's earnings: "+" only before what was really earned, so nothing shows as "+0".
    [[nodiscard]] static std::string EarnedText(int coins);
    // The summary lines in logical (unshaped) Persian.
    [[nodiscard]] static std::string DayLine(int day, int served, int lost);
    [[nodiscard]] static std::string BestDayLine(int best, bool newRecord);

    void Active();
    void Deactive();
    void OnFinishShowingPage();
    void OnResetClick();
    void OnGoNeighborhood();
    void update() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Root", Root).need("_itemsValueText", _itemsValueText).need("_bagsValueText", _bagsValueText)
            .need("_customersValueText", _customersValueText).need("_peykValueText", _peykValueText)
            .need("_mascotValueText", _mascotValueText).need("_totalValueText", _totalValueText)
            .need("_coinSpawnRect", _coinSpawnRect).needEach("_particlesObj", _particlesObj)
            .need("_doubleCoinObj", _doubleCoinObj).need("_light", _light).need("_winSfx", _winSfx);
    }

private:
    void pay();
};

} // namespace game
