#pragma once
// The persistent root as the game builds it (wallet, message box, currency
// shop) in a headless world, a simulated local clock for the welcome offer,
// and taps on the centre of what the player sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "scenes/frame/CoreScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CurrencyDB.h"
#include "game/economy/CurrencyShop.h"
#include "game/economy/PurchaseService.h"
#include "game/frame/Scenes.h"
#include "game/ui/MessageBox.h"

namespace economy_test {

// 2026-01-01 00:00 in ticks since 0001-01-01.
inline constexpr std::int64_t kNewYear2026 = 638'712'864'000'000'000LL;

class ShopWorld {
public:
    explicit ShopWorld(std::shared_ptr<eng::MemoryPrefsStore> store, int width = 1280, std::int64_t* clock = nullptr)
        : world(1.0f / 60.0f, 7, width, 720) {
        eng::PlayerPrefs::setStore(std::move(store));
        game::Scenes::Reset();
        game::PurchaseServices::Reset();
        if (clock != nullptr) game::CurrencyShop::LocalClockTicks = [clock] { return *clock; };
        world.engine().registerScene("Core", content::buildCoreScene);
        world.engine().registerScene("Menu", [](eng::Scene&) {}); // where the root goes next
        (void)world.engine().loadSceneNow("Core");
        world.step(5);
        // No scene controller follows the root here to lift its fade, which would catch every tap.
        shop().gameObject().parent()->parent()->findChild("FadeCanvas")->setActive(false);
    }
    ~ShopWorld() {
        game::CurrencyShop::LocalClockTicks = nullptr;
        game::PurchaseServices::Reset();
        game::Scenes::Reset();
    }
    ShopWorld(const ShopWorld&) = delete;
    ShopWorld& operator=(const ShopWorld&) = delete;

    [[nodiscard]] game::CurrencyShop& shop() const { return *game::CurrencyShop::Instance; }
    [[nodiscard]] game::CoinSystem& wallet() const { return *game::CoinSystem::Instance; }
    [[nodiscard]] game::MessageBox& box() const { return *game::MessageBox::Instance; }

    void tap(eng::GameObject& g) {
        const eng::Rect r = eng::RectTransform::of(g).screenRect();
        world.tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    }
    // The child called `name` of `g` (a button's object, say).
    static eng::GameObject& child(eng::GameObject& g, const std::string& name) {
        eng::GameObject* c = g.findChild(name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }

    eng::testing::HeadlessWorld world;
};

} // namespace economy_test
