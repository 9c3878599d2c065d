#include "game/economy/CoinVisualizer.h"

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/economy/CoinVisualizer_Coin.h"

namespace game {

void CoinVisualizer::awake() { Instance = this; }

void CoinVisualizer::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CoinVisualizer::ShowCoinFromUI(const std::string& id, eng::Vec2 uiPos, eng::RectTransform* targetWorldPos, int count,
                                    std::function<void()> onArrived) {
    if (_showCoinDic.count(id) > 0) {
        eng::Log::warning("coin effect \"" + id + "\" started again before its first coin landed; the earlier callback is dropped");
    }
    _showCoinDic[id] = std::move(onArrived);
    startCoroutine(spawn(id, uiPos, eng::Ref<eng::RectTransform>(targetWorldPos), count));
}

void CoinVisualizer::ShowCoin(const std::string& id, eng::Vec3 startWorldPos, eng::RectTransform* targetWorldPos, int count,
                              std::function<void()> onArrived) {
    eng::Vec2 start = startWorldPos.xy();
    const eng::Camera* cam = eng::Camera::main();
    const eng::Canvas* canvas = MyCanvas ? MyCanvas.get() : gameObject().getComponentInParent<eng::Canvas>();
    if (cam != nullptr && canvas != nullptr) {
        start = canvas->rootCanvas().screenToCanvas(cam->worldToScreenPoint(startWorldPos));
    } else {
        eng::Log::warning("coin effect \"" + id + "\": no camera or canvas to place its start; it starts at the world point");
    }
    ShowCoinFromUI(id, start, targetWorldPos, count, std::move(onArrived));
}

CoinVisualizer_Coin* CoinVisualizer::GetFreeCoin() const {
    for (const auto& c : Coins) {
        if (c && c->IsFree()) return c.get();
    }
    return nullptr;
}

void CoinVisualizer::OnArrivedItem(const std::string& id) {
    auto it = _showCoinDic.find(id);
    if (it == _showCoinDic.end()) return;
    // Removed before it runs: the callback may start the next effect under the same id.
    auto arrived = std::move(it->second);
    _showCoinDic.erase(it);
    if (arrived) arrived();
}

eng::Routine CoinVisualizer::spawn(std::string id, eng::Vec2 start, eng::Ref<eng::RectTransform> target, int count) {
    // An effect in which no coin can fly still reports its end, or its caller
    // (a payment) would wait for ever.
    if (count <= 0) {
        OnArrivedItem(id);
        co_return;
    }
    bool anyFlew = false;
    // Each coin is due a whole number of delays after the start (less a
    // microsecond for the rounding of frame times), so the frame on which one
    // wait happens to end does not push the later coins back.
    const double begin = eng::Time::timeAsDouble();
    for (int i = 0; i < count; ++i) {
        const double due = begin + static_cast<double>(SpawnDelay) * (i + 1) - 1e-6;
        co_await eng::WaitUntil{[due] { return eng::Time::timeAsDouble() >= due; }};
        CoinVisualizer_Coin* coin = GetFreeCoin();
        if (coin == nullptr) continue; // the pool is exhausted: this coin is not shown
        anyFlew = true;
        coin->Active(id, start, target.get(), 0.0f, MoveDuration, eng::bind(this, &CoinVisualizer::OnArrivedItem));
    }
    if (!anyFlew) OnArrivedItem(id);
}

} // namespace game
