#pragma once
// The shop day by keys or a controller: Up and Down pick one of the things a
// touch would reach now (a coin on the counter, a bag, a good, the give
// button), drawn with a glow; Confirm touches it. Left and Right walk the
// seller and Space throws the bag away (Market_Seller). Only what a tap could
// reach takes part: on the screen and not under the HUD or a hint's cover.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class GlowOutline;
}

namespace game {

class Market_KeyFocus final : public eng::Component {
public:
    void update() override;
    void onDisable() override;

    // The thing that has the focus, or nullptr.
    [[nodiscard]] eng::GameObject* Focused() const { return m_focused.get(); }
    // What the keys can touch now, right to left as the shop reads.
    [[nodiscard]] std::vector<eng::GameObject*> Targets() const;

private:
    void show(eng::GameObject* target);
    void touch(eng::GameObject& target);

    eng::Ref<eng::GameObject> m_focused;
    eng::Ref<eng::GlowOutline> m_glow;
};

} // namespace game
