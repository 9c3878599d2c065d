#pragma once
// Plays one scene at a time on top of the street: loads it behind the
// street's loading page and uncovers it; at its end covers it again with the
// end text, removes its content and reports the result once.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"
#include "game/story/additive/AdditiveBase.h"

namespace game {
class Story_BlackLoading;
}

namespace game::StoryAdditive {

class AdditiveBase;

class AdditiveSystem final : public eng::Component {
public:
    static inline eng::Ref<AdditiveSystem> Instance;

    eng::Ref<Story_BlackLoading> Loading;
    eng::Ref<AdditiveBase> CurrentObject;
    std::function<void(bool)> _onEnd;
    std::string _endTextLoading;
    bool IsShowing = false;

    // Ignored while a scene is on show: at most one at a time.
    void Show(const std::string& sceneName, const std::string& endTextLoading, std::function<void(bool)> onEnd = {});
    void Hide(AdditiveBase& so, bool isDone);
    void KillAllAdditives();
    void AdditivieBaseLoaded(AdditiveBase& ab) { CurrentObject = ab; }

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void requiredRefs(eng::RefCheck& check) const override { check.need("Loading", Loading); }

private:
    void removeContent(AdditiveBase* so);
    std::string m_scene;
    bool m_hiding = false;
};

} // namespace game::StoryAdditive
