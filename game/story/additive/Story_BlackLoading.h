#pragma once
// The street's loading page that covers the change into an additive scene and
// back: shows a text, then reports when it is fully shown or hidden.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"

namespace eng {
class CanvasGroup;
class Text;
} // namespace eng

namespace game {

class Story_BlackLoading final : public eng::Component {
public:
    eng::Ref<eng::GameObject> PageObj;
    eng::Ref<eng::Text> _text;
    std::string DefaultText; // shaped
    float FadeSeconds = 0.4f;
    // How long the shown page stays before it reports: time to read its text.
    float HoldSeconds = 0.0f;
    // Faded in and out over FadeSeconds when set; the page pops otherwise.
    eng::Ref<eng::CanvasGroup> Group; // optional: without it the page shows and hides without a fade

    // `text` is shown as given (shaped); empty shows DefaultText.
    void Show(const std::string& text, std::function<void()> end);
    void Hide(std::function<void()> end);
    void HideNow();

    void update() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("PageObj", PageObj).need("_text", _text); }

private:
    float m_target = 0.0f;
};

} // namespace game
