#pragma once
// The page at the end of a day: the day's account, the companions' shares,
// the total flown into the wallet (paid when the first coin lands), and the
// choice of another day or the way back to the street.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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
    eng::Ref<eng::RectTransform> _coinSpawnRect;
    std::vector<eng::Ref<eng::GameObject>> _particlesObj;
    eng::Ref<eng::GameObject> _doubleCoinObj;
    eng::Ref<eng::GameObject> _light;
    float _lightRotateSpeed = 30.0f;
    eng::Ref<eng::AudioSource> _winSfx;
    eng::Ref<eng::Button> _againButton;
    eng::Ref<eng::Button> _backButton;
    bool canClick = false;
    int _coin = 0;

    // The number of flying coins for a result (1..15, one per 50).
    [[nodiscard]] static int FlyingCoins(int result);
    // "-" below 1, else "+" and the grouped amount.
    [[nodiscard]] static std::string ShareText(int share);

    void Active();
    void Deactive();
    void OnFinishShowingPage();
    void OnResetClick();
    void OnGoNeighborhood();
    void update() override;

private:
    void pay();
};

} // namespace game
