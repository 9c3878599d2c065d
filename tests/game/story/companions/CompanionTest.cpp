// A companion's shown stage: it depends only on his event and the purchase
// flags under his own name, and his stage table must match his deals.
#include <gtest/gtest.h>

#include "engine/core/RefCheck.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/MainManager.h"
#include "game/frame/UserData.h"
#include "game/story/events/EventManager.h"
#include "game/story/companions/Story_Companion.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// Checks which stage object a Story_Companion shows for a given event list and set of purchase
// flags. The fixture puts a MainManager and an EventManager in a headless world, and companion()
// adds companions that wait for the event "Met". A test sets the events and flags, steps the world
// so that the companion starts, then reads ShownStage(), where -1 means no stage, and the flags
// written back. Flags are keyed by the companion's name, so several companions can share one
// world.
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
    Story_Companion& companion(const std::string& name, int stages = 3) {
        auto& g = w.create(name);
        auto& c = g.addComponent<Story_Companion>();
        c.Name = name;
        c.StartEvent = "Met";
        for (int i = 0; i < stages; ++i) c.Javads.emplace_back(g.createChild("Stage" + std::to_string(i)));
        // Stage 0 comes with the event and is not sold, so there is one deal fewer than stages:
        // "Javad" with 3 stages gets "Javad2" at 100 and "Javad3" at 200, and with 1 stage the
        // loop adds none.
        for (int i = 1; i < stages; ++i) c.Deals.push_back({nullptr, {name + std::to_string(i + 1), "", "", 100 * i, nullptr}});
        return c;
    }
    // Dereferences every entry, so it suits only companions whose stage references are all set.
    static int shownCount(const Story_Companion& c) {
        int on = 0;
        for (const auto& s : c.Javads) on += s->activeSelf() ? 1 : 0;
        return on;
    }
};

TEST_F(Companion, TheShownStageFollowsTheEventAndTheFlags) {
    struct Case {
        int stages;
        bool met;
        std::vector<int> flags; // stages bought
        int shown;
    };
    const Case cases[] = {
        {3, false, {1, 2}, -1},
        {3, true, {}, 0},
        {3, true, {1}, 1},
        {3, true, {1, 2}, 2},
        {3, true, {2}, 0}, // stage 2 without stage 1
        {5, true, {1, 2, 4}, 2}, // a stage shows only over all the ones before it
        {5, true, {1, 2, 3, 4}, 4},
        {1, true, {1}, 0}, // a companion of one stage has nothing to buy
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.stages << " stages, met " << k.met << ", shown " << k.shown);
        // Without this reset the flags 1 and 2 of the first case would carry over and make the
        // second case show stage 2 instead of 0.
        w.prefs().deleteAll();
        events->Events.clear();
        if (k.met) events->AddEvent("Met", true);
        for (int f : k.flags) {
            UserData::SetBool("JavadBuyDone" + std::to_string(f), true);
            UserData::SetBool("NasrinBuyDone" + std::to_string(f), true);
        }
        auto& javad = companion("Javad", k.stages);
        auto& nasrin = companion("Nasrin", k.stages);
        w.step(2);
        EXPECT_EQ(javad.ShownStage(), k.shown);
        EXPECT_EQ(nasrin.ShownStage(), k.shown);
        EXPECT_EQ(shownCount(javad), k.shown < 0 ? 0 : 1) << "exactly one stage, or none";
        EXPECT_EQ(manager->GetJavadBuyDone(0), k.met) << "stage 0 is recorded once the event holds, under the frame's key";
        EXPECT_EQ(UserData::GetBool("NasrinBuyDone0", false), k.met);
        // Both are removed and a frame is run before the next case, which creates companions with
        // the same names and announces "Met" again.
        eng::Destroy(javad.gameObject());
        eng::Destroy(nasrin.gameObject());
        w.step();
    }
}

TEST_F(Companion, AppearsAtOnceWhenItsEventIsAnnouncedAndOnlyWhileEnabled) {
    auto& javad = companion("Javad");
    w.step(2);
    EXPECT_EQ(javad.ShownStage(), -1);
    javad.setEnabled(false);
    events->AddEvent("Met", false);
    EXPECT_EQ(javad.ShownStage(), -1) << "not listening while disabled";
    EXPECT_FALSE(manager->GetJavadBuyDone(0));
    javad.setEnabled(true);
    EXPECT_EQ(javad.ShownStage(), 0) << "checked again when enabled";
    // Emptying the list directly announces nothing, so Check() has to be called by hand. The flag
    // of stage 0 stays recorded, yet the companion hides: the event decides, not that flag.
    events->Events.clear();
    javad.Check();
    EXPECT_EQ(javad.ShownStage(), -1);
    events->AddEvent("Met", false);
    EXPECT_EQ(javad.ShownStage(), 0) << "a new announcement shows it at once";
    EXPECT_TRUE(manager->GetJavadBuyDone(0));
    EXPECT_FALSE(manager->GetFaridBuyDone(0)) << "each companion keeps its own keys";
}

TEST_F(Companion, AStageTableThatDoesNotMatchTheDealsIsAnAuthoringError) {
    // Two stages go with one deal; the copied deal makes it two, which would need three stages.
    auto& two = companion("Farid", 2);
    two.Deals.push_back(two.Deals.front()); // a deal for a stage he does not have
    const auto missing = eng::RefCheck::subtree(two.gameObject(), "Street");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].field, "Javads: one more stage than Deals");
    EXPECT_NE(missing[0].describe().find("Street"), std::string::npos) << missing[0].describe();
    auto& three = companion("Javad", 3);
    // The count still fits, 3 stages to 2 deals, so the unset reference is the only thing
    // reported.
    three.Javads[1] = nullptr;
    const auto unset = eng::RefCheck::subtree(three.gameObject(), "Street");
    ASSERT_EQ(unset.size(), 1u);
    EXPECT_EQ(unset[0].field, "Javads");
    w.step(2); // and at run time a short table shows what it has, without a crash
    EXPECT_EQ(two.StagePrice(2), 0) << "no price for a stage he does not have";
    // His stages are 0 and 1, so 2 lies just past the end and -1 just before the start.
    two.BuyStage(2);
    two.BuyStage(-1);
    EXPECT_FALSE(UserData::GetBool("FaridBuyDone2", false));
}

} // namespace
