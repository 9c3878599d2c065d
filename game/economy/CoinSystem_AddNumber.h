#pragma once
// One change popup of the wallet's pool: the signed amount, green for a gain
// and red for a spending, shown at a board's end while its animation plays.
// The animation calls OnEnd when it finishes. Free while its object is inactive.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
} // namespace eng

namespace game {

class CoinSystem_AddNumber final : public eng::Component {
public:
    // Authored; the root defaults to this component's object.
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::RectTransform> MyRect;
    eng::Ref<eng::Text> MyText;

    int _number = 0;
    std::function<void()> _aend;

    // Shows `num` at `pos`; a popup already up adds `num` to what it shows.
    void Active(int num, eng::RectTransform* pos, std::function<void()> end);
    // Hides the popup, then runs the end callback.
    void OnEnd();
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] eng::GameObject& RootObject() const;

    void awake() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("MyText", MyText); }
};

} // namespace game
