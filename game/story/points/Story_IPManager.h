#pragma once
// The pool of point markers: a point that is switched on takes the first
// free marker; a point switched off gives its marker back. With the pool
// used up a point simply goes without a marker.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"

namespace game {

class InteractivePoint;
class Story_IPVisual;

class Story_IPManager final : public eng::Component {
public:
    static inline eng::Ref<Story_IPManager> Instance;

    std::vector<eng::Ref<Story_IPVisual>> Visuals;
    std::vector<eng::Ref<Story_IPVisual>> ActiveVisuals;

    void OnEnableIP(InteractivePoint& ip);
    void OnDisableIP(InteractivePoint& ip);
    [[nodiscard]] Story_IPVisual* GetFreeVisual() const;
    [[nodiscard]] static bool CanClick();

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void requiredRefs(eng::RefCheck& check) const override { check.needEach("Visuals", Visuals); }
};

} // namespace game
