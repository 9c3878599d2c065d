#pragma once
// Earned coins flying one after another from a point of the screen to the
// wallet's coin board, each with a sound. The caller hears when the first coin
// of an effect lands, so the wallet can be credited at that moment. Works on a
// fixed pool of coins on the UI canvas.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "engine/core/Routine.h"

namespace eng {
class Canvas;
class RectTransform;
} // namespace eng

namespace game {

class CoinVisualizer_Coin;

class CoinVisualizer final : public eng::Component {
public:
    static inline eng::Ref<CoinVisualizer> Instance;

    // Authored.
    std::vector<eng::Ref<CoinVisualizer_Coin>> Coins;
    eng::Ref<eng::Canvas> MyCanvas;
    float SpawnDelay = 0.08f;  // seconds of game time before each coin starts
    float MoveDuration = 0.6f; // real seconds each coin flies

    // Effects whose first coin has not landed yet.
    std::map<std::string, std::function<void()>> _showCoinDic;

    // `uiPos` is a point on the canvas; `targetWorldPos` the rectangle to land on.
    void ShowCoinFromUI(const std::string& id, eng::Vec2 uiPos, eng::RectTransform* targetWorldPos, int count,
                        std::function<void()> onArrived);
    // The same from a point of the game world, seen through the main camera.
    void ShowCoin(const std::string& id, eng::Vec3 startWorldPos, eng::RectTransform* targetWorldPos, int count,
                  std::function<void()> onArrived);
    // The first coin of the pool whose object is inactive; nullptr when all fly.
    [[nodiscard]] CoinVisualizer_Coin* GetFreeCoin() const;
    void OnArrivedItem(const std::string& id);

    void awake() override;
    void onDestroy() override;

    void requiredRefs(eng::RefCheck& check) const override { check.needEach("Coins", Coins).need("MyCanvas", MyCanvas); }

private:
    eng::Routine spawn(std::string id, eng::Vec2 start, eng::Ref<eng::RectTransform> target, int count);
};

} // namespace game
