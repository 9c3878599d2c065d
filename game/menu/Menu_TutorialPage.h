#pragma once
// A paged help window: its pages one at a time, each page's continue button
// appearing a moment after the page, the window closing after the last.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"

namespace game {

class Menu_TutorialPage final : public eng::Component {
public:
    struct Page final {
        eng::Ref<eng::GameObject> PageObj;
        eng::Ref<eng::GameObject> ButttonObj;
        float DelayToButton = 2.0f;
    };

    eng::Ref<eng::GameObject> _obj; // the window
    std::vector<Page> Pages;
    int currentPage = 0;

    // `end` is kept but not called when the last page closes.
    void Active(std::function<void()> end);
    void OnButtonClick();
    void Deactive();
    void Deacive() { Deactive(); }

    [[nodiscard]] bool IsShowing() const { return _obj && _obj->activeSelf(); }

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_obj", _obj);
        for (const Page& p : Pages) check.need("Pages.PageObj", p.PageObj).need("Pages.ButttonObj", p.ButttonObj);
    }

private:
    void showCurrentPage();
    void cancelTimers();
    std::function<void()> _end;
    eng::TimerId m_pageTimer = 0;
    eng::TimerId m_buttonTimer = 0;
};

} // namespace game
