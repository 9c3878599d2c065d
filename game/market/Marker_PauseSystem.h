#pragma once
// The pause button and its page: resume, or end the day early.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
}

namespace game {

class Marker_PauseSystem final : public eng::Component {
public:
    // "Do you want your day to end?"
    static constexpr const char* EndQuestion = "؟ﻪﺳﺮﺑ ﻥﺎﯾﺎﭘ ﻪﺑ ﺕﺯﻭﺭ ﯼﺍﻮﺧ‌ﯽﻣ ﺎﯾﺁ";

    eng::Ref<eng::GameObject> PauseObj;
    eng::Ref<eng::GameObject> PageObj;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void OnPauseClick();
    void OnResumeClick();
    void OnEndClick();
    void requiredRefs(eng::RefCheck& check) const override { check.need("PauseObj", PauseObj).need("PageObj", PageObj); }
};

} // namespace game
