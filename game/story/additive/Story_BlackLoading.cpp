/*
 * Covers and uncovers the screen by moving one alpha target that update follows, while a delayed
 * invoke reports completion.
 */
#include "game/story/additive/Story_BlackLoading.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

void Story_BlackLoading::Show(const std::string& text, std::function<void()> end) {
    _text->setText(text.empty() ? DefaultText : text);
    PageObj->setActive(true);
    m_target = 1.0f;
    // Drops a pending Hide, which would otherwise switch the page off after it was shown again;
    // that Hide's end callback is dropped too.
    cancelAllInvokes();
    invoke([end = std::move(end)] { if (end) end(); }, FadeSeconds + HoldSeconds);
}

void Story_BlackLoading::Hide(std::function<void()> end) {
    cancelAllInvokes();
    m_target = 0.0f;
    eng::Ref<eng::GameObject> page = PageObj;
    invoke([page, end = std::move(end)] {
        if (page) page->setActive(false);
        if (end) end();
    }, FadeSeconds);
}

void Story_BlackLoading::HideNow() {
    cancelAllInvokes();
    m_target = 0.0f;
    if (Group) Group->setAlpha(0.0f);
    PageObj->setActive(false);
}

void Story_BlackLoading::update() {
    if (!Group) return;
    // With FadeSeconds 0.4, a 0.1 s frame moves alpha by 0.25, so a full fade takes four frames;
    // zero avoids the division and finishes in one.
    const float step = FadeSeconds > 0.0f ? eng::Time::unscaledDeltaTime() / FadeSeconds : 1.0f;
    const float a = Group->alpha();
    Group->setAlpha(a < m_target ? std::min(m_target, a + step) : std::max(m_target, a - step));
}

} // namespace game
