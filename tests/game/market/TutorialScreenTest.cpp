// The guided day of the real shop scene, played on screens of three shapes
// with taps on what is drawn: every target must be on the screen and not
// covered by the HUD when its step asks for it.
#include <gtest/gtest.h>

#include <string>

#include "scenes/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/market/Bag.h"
#include "game/market/Market.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_Tutorial.h"
#include "game/market/Market_UI_BagControl.h"

namespace {

struct ScreenCase {
    const char* name;
    int w;
    int h;
};

class TutorialOnScreen : public ::testing::TestWithParam<ScreenCase> {
protected:
    TutorialOnScreen() : w(1.0f / 60.0f, 7, GetParam().w, GetParam().h) {
        eng::Input::reset();
        game::Scenes::Reset();
        content::registerAllScenes(w.engine());
    }
    ~TutorialOnScreen() override { game::Scenes::Reset(); }

    [[nodiscard]] bool onScreen(eng::Vec2 p) const {
        return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(GetParam().w) && p.y < static_cast<float>(GetParam().h);
    }
    // A tap on a world point, as a finger would: refused (a failure) when the
    // point is off the screen or under a HUD element.
    void tapWorld(eng::Vec3 at, const std::string& what) {
        eng::Camera* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        const eng::Vec2 p = cam->worldToScreenPoint(at);
        ASSERT_TRUE(onScreen(p)) << what << " at world x " << at.x << " is drawn at screen " << p.x << "," << p.y;
        ASSERT_EQ(w.engine().system<eng::UIEventSystem>().raycast(p), nullptr) << what << " is covered by the HUD";
        w.tap(p);
    }
    void tapButton(eng::GameObject& g, const std::string& what) {
        const eng::Rect r = eng::RectTransform::of(g).screenRect();
        const eng::Vec2 p{r.x + r.w / 2.0f, r.y + r.h / 2.0f};
        ASSERT_TRUE(onScreen(p)) << what;
        w.tap(p);
    }
    static bool showing(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }

    eng::testing::HeadlessWorld w;
};

TEST_P(TutorialOnScreen, EveryStepCanBeTappedAndTheDayEnds) {
    w.engine().loadScene("Story_Market");
    ASSERT_TRUE(w.stepUntil([] { return game::Market::Instance && game::Market::Instance->IsTutorial; }, 600));
    int bagTaps = 0;
    int itemTaps = 0;
    int giveTaps = 0;
    for (int i = 0; i < 60 * 120 && !game::MainManager::TutorialPlayed(); ++i) {
        if (auto* talk = game::Conversation::ConversationSystem::Instance.get(); talk != nullptr && talk->InConversation()) {
            w.tap({GetParam().w / 2.0f, GetParam().h / 2.0f});
            w.step(10);
            continue;
        }
        game::Market* m = game::Market::Instance.get();
        game::Market_Tutorial* t = m != nullptr ? m->Tutorial.get() : nullptr;
        if (t == nullptr || !m->seller || !m->seller->CanDoAction() || m->HasQueued()) {
            w.step();
            continue;
        }
        // Let the camera settle on what the step frames before touching it; the
        // shop may have been opened again meanwhile, so everything is looked up anew.
        w.step(90);
        m = game::Market::Instance.get();
        t = m != nullptr && m->IsTutorial ? m->Tutorial.get() : nullptr;
        if (t == nullptr) continue;
        if (showing(t->_pickBagHint)) {
            for (game::Bag* b : w.engine().findObjectsOfType<game::Bag>())
                if (b->Capacity == 1) tapWorld(b->GetPos(), "the one-good bag");
            ++bagTaps;
        } else if (showing(t->_pickItemHint) && t->FirstItem) {
            tapWorld(t->FirstItem->GetWorldPos(), "the good asked for");
            ++itemTaps;
        } else if (showing(t->_giveArrowHint)) {
            tapWorld(t->_giveArrowHint->transform().position(), "the customer");
            ++giveTaps;
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(game::MainManager::TutorialPlayed()) << "the guided day never ended";
    EXPECT_EQ(bagTaps, 1);
    // A good out of reach: the first tap walks the seller there, the second picks it.
    EXPECT_GE(itemTaps, 1);
    EXPECT_LE(itemTaps, 2);
    EXPECT_EQ(giveTaps, 1) << "one tap hands the bag over";
}

INSTANTIATE_TEST_SUITE_P(Aspects, TutorialOnScreen,
                         ::testing::Values(ScreenCase{"FourByThree", 960, 720}, ScreenCase{"SixteenByNine", 1280, 720},
                                           ScreenCase{"TallPhone", 1560, 720}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
