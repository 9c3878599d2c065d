#pragma once
// The parts of the shop with successive looks (sign, awning, lamps, ...):
// each part shows the look bought so far; the count is kept under a global key.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
class Graphic;
class GlowOutline;
} // namespace eng

namespace game {

class Market_Upgrades final : public eng::Component {
public:
    struct Upgrade {
        struct State {
            std::string Name;
            eng::Ref<eng::GameObject> Obj;
            eng::Ref<eng::GlowOutline> Glow;
            int Price = 0;
        };
        std::string Name;
        std::string FarsiName; // shaped already
        std::vector<State> States;
        eng::Vec3 CameraPos{};
        float CameraZoom = 2.2f;
        eng::Ref<eng::GameObject> highlightObj;
        eng::Ref<eng::GlowOutline> highlightGlow;

        [[nodiscard]] std::string Key() const { return "MarketUpgrade-" + Name; }
        [[nodiscard]] int CurrentIndex() const;
        void SetCurrentIndex(int v) const;
        void Init();
        void UpdateStates();
        void ShowNextState();
        // Buys the next look; `onResult` hears whether it was paid.
        void OnBuyCurrentState(const std::function<void(bool)>& onResult);
        [[nodiscard]] eng::Vec3 GetCurrentPos() const;
        void SetHighlightActive(eng::GameObject* obj, eng::GlowOutline* glow);
        void StopHighlight();
    };

    static inline eng::Ref<Market_Upgrades> Instance;
    std::vector<Upgrade> Upgrades;

    void awake() override { Instance = this; }
    void start() override;
    void update() override;
    void onDestroy() override;
    void RefreshAll();
    // Every look of every part is an object to show; the glows are optional.
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Upgrades", !Upgrades.empty());
        for (std::size_t u = 0; u < Upgrades.size(); ++u) {
            for (std::size_t i = 0; i < Upgrades[u].States.size(); ++i) {
                check.need("Upgrades[" + std::to_string(u) + "].States[" + std::to_string(i) + "].Obj", Upgrades[u].States[i].Obj);
            }
        }
    }

private:
    float m_blink = 0.0f;
};

} // namespace game
