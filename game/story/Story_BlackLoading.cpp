/*
 * Switches a page on at once or off after FadeSeconds, calling back after that delay; a newer call
 * replaces the pending one.
 */
#include "game/story/Story_BlackLoading.h"

#include "engine/ui/Text.h"

namespace game {

void Story_BlackLoading::Show(const std::string& text, std::function<void()> end) {
    if (_text) _text->setText(text.empty() ? DefaultText : text);
    if (PageObj) PageObj->setActive(true);
    // A pending Hide would switch the page off again; its callback is dropped uncalled.
    cancelAllInvokes();
    invoke([end = std::move(end)] { if (end) end(); }, FadeSeconds);
}

void Story_BlackLoading::Hide(std::function<void()> end) {
    cancelAllInvokes();
    eng::Ref<eng::GameObject> page = PageObj;
    invoke([page, end = std::move(end)] {
        if (page) page->setActive(false);
        if (end) end();
    }, FadeSeconds);
}

void Story_BlackLoading::HideNow() {
    cancelAllInvokes();
    if (PageObj) PageObj->setActive(false);
}

} // namespace game
