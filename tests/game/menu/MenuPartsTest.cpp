// The paged help window on its own: pages one at a time, each button a moment
// after its page, closing after the last.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/menu/Menu_TutorialPage.h"

namespace {

using eng::testing::HeadlessWorld;
using game::Menu_TutorialPage;

// Plain pointers into the world's objects, so a Help is usable only while the HeadlessWorld that
// made it lives.
struct Help {
    Menu_TutorialPage* pages = nullptr;
    std::vector<eng::GameObject*> page, button;
};

Help makeHelp(HeadlessWorld& w) {
    Help h;
    auto& host = w.create("Help");
    h.pages = &host.addComponent<Menu_TutorialPage>();
    auto& window = host.createChild("Window");
    h.pages->_obj = window;
    for (int i = 0; i < 3; ++i) {
        auto& p = window.createChild("Page" + std::to_string(i));
        auto& b = p.createChild("Button");
        // Page 1 gets a 0.5 s button delay and its neighbours 2 s, so a delay taken from the wrong
        // page shows up in the waits below.
        h.pages->Pages.push_back({p, b, i == 1 ? 0.5f : 2.0f});
        h.page.push_back(&p);
        h.button.push_back(&b);
    }
    // The component sits on the host, not on the window it is given, so hiding the window leaves
    // the component's own object active.
    window.setActive(false);
    w.step();
    return h;
}

} // namespace

TEST(Menu_TutorialPage, ShowsThePagesInTurnWithTheirButtonsLateAndClosesAfterTheLast) {
    HeadlessWorld w;
    Help h = makeHelp(w);
    bool ended = false;
    h.pages->Active([&] { ended = true; });
    EXPECT_TRUE(h.pages->IsShowing());
    for (auto* p : h.page) EXPECT_FALSE(p->activeSelf());
    w.stepSeconds(0.9f);
    EXPECT_FALSE(h.page[0]->activeSelf()) << "the first page comes after a second";
    w.stepSeconds(0.2f);
    ASSERT_TRUE(h.page[0]->activeSelf());
    EXPECT_FALSE(h.button[0]->activeSelf());
    // The page came at about 1.0 s and the clock now goes from 1.1 to 3.1 s, just past 1.0 + 2.0.
    w.stepSeconds(2.0f);
    EXPECT_TRUE(h.button[0]->activeSelf()) << "its button after DelayToButton";

    eng::Log::Capture cap;
    h.pages->OnButtonClick();
    EXPECT_TRUE(cap.contains("OnOkClick"));
    EXPECT_FALSE(h.page[0]->activeSelf());
    w.stepSeconds(0.6f);
    ASSERT_TRUE(h.page[1]->activeSelf()) << "the next page half a second later";
    EXPECT_FALSE(h.button[1]->activeSelf());
    // Now 1.2 s after the click, which covers the 0.5 s gap plus this page's own 0.5 s delay.
    w.stepSeconds(0.6f);
    EXPECT_TRUE(h.button[1]->activeSelf());
    h.pages->OnButtonClick();
    w.stepSeconds(0.6f);
    h.pages->OnButtonClick();
    EXPECT_FALSE(h.pages->IsShowing()) << "closed after the last page";
    EXPECT_FALSE(ended) << "the end callback is kept, not called";
    // A stray click on the closed window changes nothing.
    h.pages->OnButtonClick();
    // Three pages have indexes 0 to 2, so 3 means past the end, and a further click must not raise
    // it.
    EXPECT_EQ(h.pages->currentPage, 3);
}
