// The companions' shown stage: it depends only on their event and the
// purchase flags the frame keeps, and a stage table must have three stages.
#include <gtest/gtest.h>

#include "engine/core/RefCheck.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/MainManager.h"
#include "game/story/events/EventManager.h"
#include "game/story/companions/Story_Farid.h"
#include "game/story/companions/Story_Javad.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

class Companion : public ::testing::Test {
protected:
    HeadlessWorld w;
    MainManager* manager = nullptr;
    GameEvents::EventManager* events = nullptr;

    void SetUp() override {
        auto& core = w.create("Core");
        manager = &core.addComponent<MainManager>();
        events = &w.create("Events").addComponent<GameEvents::EventManager>();
    }
    template <class T>
    T& companion(int stages = 3) {
        auto& g = w.create("Companion");
        auto& c = g.addComponent<T>();
        c.StartEvent = "Met";
        for (int i = 0; i < stages; ++i) c.Javads.emplace_back(g.createChild("Stage" + std::to_string(i)));
        return c;
    }
};

TEST_F(Companion, TheShownStageFollowsTheEventAndTheFlags) {
    struct Case {
        bool met;
        bool f1, f2;
        int shown;
    };
    for (const Case& k : {Case{false, true, true, -1}, Case{true, false, false, 0}, Case{true, true, false, 1}, Case{true, true, true, 2},
                          Case{true, false, true, 0} /* stage 2 without stage 1 */}) {
        SCOPED_TRACE(testing::Message() << k.met << k.f1 << k.f2);
        w.prefs().deleteAll();
        events->Events.clear();
        if (k.met) events->AddEvent("Met", true);
        manager->SetJavadBuyDone(1, k.f1);
        manager->SetJavadBuyDone(2, k.f2);
        manager->SetFaridBuyDone(1, k.f1);
        manager->SetFaridBuyDone(2, k.f2);
        auto& javad = companion<Story_Javad>();
        auto& farid = companion<Story_Farid>();
        w.step(2);
        EXPECT_EQ(javad.ShownStage(), k.shown);
        EXPECT_EQ(farid.ShownStage(), k.shown);
        int on = 0;
        for (auto& s : javad.Javads) on += s->activeSelf() ? 1 : 0;
        EXPECT_EQ(on, k.shown < 0 ? 0 : 1) << "exactly one stage, or none";
        EXPECT_EQ(manager->GetJavadBuyDone(0), k.met) << "stage 0 is recorded once the event holds";
        EXPECT_EQ(manager->GetFaridBuyDone(0), k.met);
        eng::Destroy(javad.gameObject());
        eng::Destroy(farid.gameObject());
        w.step();
    }
}

TEST_F(Companion, AppearsAtOnceWhenItsEventIsAnnouncedAndOnlyWhileEnabled) {
    auto& javad = companion<Story_Javad>();
    w.step(2);
    EXPECT_EQ(javad.ShownStage(), -1);
    javad.setEnabled(false);
    events->AddEvent("Met", false);
    EXPECT_EQ(javad.ShownStage(), -1) << "not listening while disabled";
    EXPECT_FALSE(manager->GetJavadBuyDone(0));
    javad.setEnabled(true);
    EXPECT_EQ(javad.ShownStage(), 0) << "checked again when enabled";
    events->Events.clear();
    javad.Check();
    EXPECT_EQ(javad.ShownStage(), -1);
    events->AddEvent("Met", false);
    EXPECT_EQ(javad.ShownStage(), 0) << "a new announcement shows it at once";
    EXPECT_TRUE(manager->GetJavadBuyDone(0));
    EXPECT_FALSE(manager->GetFaridBuyDone(0)) << "each companion keeps its own keys";
}

TEST_F(Companion, AStageTableWithoutThreeStagesIsAnAuthoringError) {
    auto& two = companion<Story_Farid>(2);
    const auto missing = eng::RefCheck::subtree(two.gameObject(), "Street");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].field, "Javads: stages 0, 1 and 2");
    EXPECT_NE(missing[0].describe().find("Street"), std::string::npos) << missing[0].describe();
    auto& three = companion<Story_Javad>(3);
    three.Javads[1] = nullptr;
    const auto unset = eng::RefCheck::subtree(three.gameObject(), "Street");
    ASSERT_EQ(unset.size(), 1u);
    EXPECT_EQ(unset[0].field, "Javads");
    w.step(2); // and at run time a short table shows what it has, without a crash
}

} // namespace
