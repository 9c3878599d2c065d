#pragma once
// The desktop's ad network: there is no ad SDK on a desktop, so the game shows
// a house ad of its own, full screen, and says plainly that it is a stand-in.
// The close button appears after CloseAfter seconds; the reward is earned at
// RewardAfter seconds, so closing before that is a cancelled ad. Runs on real
// time (the shop's pause stops game time). Installed as eng::AdNetworks while
// it lives.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "engine/services/AdNetwork.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class HouseAdPage final : public eng::Component {
public:
    static inline eng::Ref<HouseAdPage> Instance;

    eng::Ref<eng::GameObject> Page;
    eng::Ref<eng::Text> CountdownText;
    eng::Ref<eng::GameObject> CloseButtonObj;
    float CloseAfter = 3.0f;
    float RewardAfter = 5.0f;

    [[nodiscard]] bool IsShowing() const;
    [[nodiscard]] float Elapsed() const { return m_elapsed; }
    void Show(const std::string& placementId, eng::AdShowCallbacks callbacks);
    void OnCloseClick();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Page", Page).need("CountdownText", CountdownText).need("CloseButtonObj", CloseButtonObj);
    }

private:
    void refreshCountdown();
    std::shared_ptr<eng::IAdNetwork> m_network;
    eng::AdShowCallbacks m_callbacks;
    std::string m_placement;
    float m_elapsed = 0.0f;
    bool m_rewarded = false;
};

} // namespace game
