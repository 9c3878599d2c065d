/*
 * Shows the pages one at a time with two one-shot timers: Active hides them all and arms the page
 * timer, showCurrentPage shows a page and arms the button timer, and a click hides the page and
 * arms the page timer for the next. An id of 0 means that timer is not pending, so each callback
 * clears its own id first. A click on the last page closes the window.
 */
#include "game/menu/Menu_TutorialPage.h"

#include "engine/core/Log.h"

namespace game {

void Menu_TutorialPage::cancelTimers() {
    if (m_pageTimer != 0) cancelInvoke(m_pageTimer);
    if (m_buttonTimer != 0) cancelInvoke(m_buttonTimer);
    m_pageTimer = m_buttonTimer = 0;
}

void Menu_TutorialPage::Active(std::function<void()> end) {
    cancelTimers();
    _end = std::move(end);
    _obj->setActive(true);
    for (const Page& p : Pages) {
        if (p.PageObj) p.PageObj->setActive(false);
    }
    currentPage = 0;
    m_pageTimer = invoke([this] {
        m_pageTimer = 0;
        showCurrentPage();
    }, 1.0f);
}

void Menu_TutorialPage::showCurrentPage() {
    if (currentPage < 0 || currentPage >= static_cast<int>(Pages.size())) return;
    const Page& p = Pages[static_cast<std::size_t>(currentPage)];
    if (p.PageObj) p.PageObj->setActive(true);
    if (p.ButttonObj) p.ButttonObj->setActive(false);
    const int page = currentPage;
    m_buttonTimer = invoke([this, page] {
        m_buttonTimer = 0;
        // The index was captured when the page appeared, so a late timer cannot reveal the button
        // of another page.
        if (page != currentPage) return;
        if (eng::GameObject* b = Pages[static_cast<std::size_t>(page)].ButttonObj.get()) b->setActive(true);
    }, p.DelayToButton);
}

void Menu_TutorialPage::OnButtonClick() {
    eng::Log::info("OnOkClick");
    if (currentPage < 0 || currentPage >= static_cast<int>(Pages.size())) return;
    cancelTimers();
    if (eng::GameObject* page = Pages[static_cast<std::size_t>(currentPage)].PageObj.get()) page->setActive(false);
    ++currentPage;
    if (currentPage < static_cast<int>(Pages.size())) {
        m_pageTimer = invoke([this] {
            m_pageTimer = 0;
            showCurrentPage();
        }, 0.5f);
    } else {
        Deactive();
    }
}

void Menu_TutorialPage::Deactive() {
    cancelTimers();
    _obj->setActive(false);
}

} // namespace game
