#pragma once
// The pool of edge arrows over the street, and the alpha that shows or hides
// them all (hidden while an additive scene is on show).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"

namespace eng {
class CanvasGroup;
}

namespace game {

class Story_ItemArrow;

class Story_ItemArrows final : public eng::Component {
public:
    static inline eng::Ref<Story_ItemArrows> Instance;

    std::vector<eng::Ref<Story_ItemArrow>> _arrows;
    std::vector<eng::Ref<Story_ItemArrow>> _activeArrow;
    eng::Ref<eng::CanvasGroup> _canvasGroup;

    [[nodiscard]] Story_ItemArrow* GetArrow();
    void ReleaseArrow(Story_ItemArrow& arrow);
    void SetVisibily(bool active);

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void requiredRefs(eng::RefCheck& check) const override { check.needEach("_arrows", _arrows).need("_canvasGroup", _canvasGroup); }
};

} // namespace game
