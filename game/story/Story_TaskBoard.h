#pragma once
// Shows the current checkpoint's task. A new task plays the board's "Dance"
// animation, which calls ChangeText at the moment the text is to change.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Animator;
class Text;
} // namespace eng

namespace game {

class Story_TaskBoard final : public eng::Component {
public:
    eng::Ref<eng::GameObject> _gradiantObj; // optional backdrop behind the text
    eng::Ref<eng::Animator> _baseAnimator; // trigger "Dance", event "ChangeText"
    eng::Ref<eng::Text> _taskText;
    std::string nextText; // logical Persian

    void Refresh();
    void ChangeText();
    // How many times the board has started its change animation.
    [[nodiscard]] int DanceCount() const { return m_dances; }
    [[nodiscard]] const std::string& ShownText() const { return m_shown; }

    void awake() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("_taskText", _taskText).need("_baseAnimator", _baseAnimator); }
    void start() override;
    void onDestroy() override { m_sub.reset(); }

private:
    eng::Subscription m_sub;
    int m_dances = 0;
    std::string m_shown;
    float m_baseFont = 0.0f; // as authored, before the larger-text option
};

} // namespace game
