// The event manager and the three trigger kinds.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/story/events/EventManager.h"
#include "game/story/events/EventTrigger.h"
#include "game/story/events/EventTriggerBetween.h"
#include "game/story/events/EventTrigger_Multi.h"
#include "game/frame/UserData.h"
#include "game/story/progress/StoryData.h"

namespace {

using game::StoryData;
using namespace game::GameEvents;

// Checks how the EventManager stores and announces named events, and how the triggers turn them
// into active or inactive objects. SetUp creates the manager first; a test then wires its
// triggers, raises events through AddEvent or a StoryData replay, and reads activeSelf. A trigger
// looks at the stored set when it starts or is enabled and reacts to announcements after that. It
// therefore matters whether an event is added before or after the first step.
class Events : public ::testing::Test {
protected:
    void SetUp() override {
        auto& g = w.create("Events");
        manager = &g.addComponent<EventManager>();
    }
    eng::GameObject& object(const std::string& name) { return w.create(name); }
    // Authored before it is enabled, as a scene builder does.
    EventTriggerBetween& between(eng::GameObject& g, const std::function<void(EventTriggerBetween&)>& author) {
        // If the object were active, the trigger could be enabled as soon as it is added and check
        // the set with its names still empty.
        g.setActive(false);
        auto& t = g.addComponent<EventTriggerBetween>();
        author(t);
        g.setActive(true);
        return t;
    }
    eng::testing::HeadlessWorld w;
    EventManager* manager = nullptr;
};

TEST_F(Events, AddingTwiceAnnouncesNewThenUpdateAndKeepsOneEntry) {
    std::vector<std::string> log;
    auto a = manager->OnAddNewTriggerEvent.subscribe([&](const std::string& n, bool isAuto) { log.push_back("new " + n + (isAuto ? " auto" : "")); });
    auto u = manager->OnUpdateTriggerEvent.subscribe([&](const std::string& n, bool isAuto) { log.push_back("upd " + n + (isAuto ? " auto" : "")); });
    // The announced name is trimmed and lower-cased, "door_open", while the stored entry keeps its
    // spaces and capitals. The second call is the same text, so it is announced as an update and
    // stores nothing.
    manager->AddEvent(" Door_Open ", false);
    manager->AddEvent(" Door_Open ", false);
    EXPECT_EQ(log, (std::vector<std::string>{"new door_open", "upd door_open"}));
    EXPECT_EQ(manager->Events, std::vector<std::string>{" Door_Open "});
}

TEST_F(Events, TheDuplicateCheckIsExactButQueriesAreNot) {
    manager->AddEvent("Talk_Ali", false);
    manager->AddEvent("talk_ali", false);
    EXPECT_EQ(manager->Events.size(), 2u);
    struct Case {
        const char* query;
        bool exists;
    };
    // A query ignores case and outer spaces but must match the whole name, so "talk" and
    // "talk_ali2" both fail against "Talk_Ali".
    for (const Case& k : std::vector<Case>{{"  TALK_ALI  ", true}, {"talk_ali", true}, {"", false}, {"talk", false}, {"talk_ali2", false}})
        EXPECT_EQ(manager->IsExistEvent(k.query), k.exists) << k.query;
    // Both stored spellings match this query; the earlier one is returned as it was stored.
    EXPECT_EQ(manager->GetEvent(" TALK_ali"), std::optional<std::string>("Talk_Ali")) << "the first stored entry";
    EXPECT_FALSE(manager->GetEvent("").has_value());
}

TEST_F(Events, AListenerMayAddEventsWhileItIsCalled) {
    std::vector<std::string> seen;
    auto a = manager->OnAddNewTriggerEvent.subscribe([&](const std::string& n, bool) {
        seen.push_back(n);
        // This AddEvent runs inside the announcement of "first" and grows the list meanwhile, so
        // the manager must not rely on a reference into Events while it calls listeners. The test
        // on the name ends the recursion. The expected order in Events also requires an entry to
        // be stored before it is announced.
        if (n == "first") manager->AddEvent("second", false);
    });
    manager->AddEvent("first", false);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(manager->Events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Events, InDevelopmentBuildsTheAKeyCopiesTheSetForInspection) {
    manager->AddEvent("x", false);
    w.pressKey("a");
    EXPECT_TRUE(manager->ShowEvents.empty());
    eng::Application::setDevelopmentBuild(true);
    w.pressKey("a");
    // The switch is set through a static call and not on this test's world, so it is put back at
    // once for the tests that follow.
    eng::Application::setDevelopmentBuild(false);
    EXPECT_EQ(manager->ShowEvents, std::vector<std::string>{"x"});
}

TEST_F(Events, EventTriggerSwitchesAtStartAndOnNewEventsAndUpdatesWhenAsked) {
    auto& door = object("Door");
    auto& bell = object("Bell");
    auto& lamp = object("Lamp");
    // Added before the trigger exists, so only the check at start can find it; no announcement
    // will reach the trigger.
    manager->AddEvent("Opened", false);
    auto& t = object("Trigger").addComponent<EventTrigger>();
    int custom = 0;
    EventTrigger::EventClass openDoor;
    openDoor.Name = " opened";
    // The null entry must be skipped without keeping the door from being switched.
    openDoor.Objects = {door, nullptr};
    openDoor.GoActive = false;
    EventTrigger::EventClass ring;
    ring.Name = "Rang";
    ring.Objects = {bell};
    ring.GoActive = true;
    EventTrigger::EventClass count;
    count.Name = "rang";
    count.Type = EventTypes::CustomEvent;
    count.EvenInUpdate = true;
    // The subscription is made on the local entry, which is then copied into t.Events. The counter
    // still rises later, so copies of an entry share one CustomEvent.
    auto sub = count.CustomEvent->subscribe([&] { ++custom; });
    EventTrigger::EventClass light;
    light.Name = "Lit";
    light.Objects = {lamp};
    t.Events = {openDoor, ring, count, light};
    // The first frame applies the start check. An entry whose event is absent puts its objects in
    // the opposite of GoActive, but a custom event is not called for it, hence the count of 0.
    w.step();
    EXPECT_FALSE(door.activeSelf()) << "its event holds: the positive state (GoActive false)";
    EXPECT_FALSE(bell.activeSelf()) << "its event does not hold: the negative state";
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_EQ(custom, 0);

    manager->AddEvent("RANG", false);
    EXPECT_TRUE(bell.activeSelf());
    EXPECT_EQ(custom, 1);
    // Switched off by hand so that a second switching would show. The repeated "RANG" is an exact
    // duplicate and arrives as an update, which only the entry with EvenInUpdate acts on.
    bell.setActive(false);
    manager->AddEvent("RANG", false); // an update
    EXPECT_FALSE(bell.activeSelf()) << "EvenInUpdate is cleared";
    EXPECT_EQ(custom, 2) << "EvenInUpdate is set";
}

TEST_F(Events, ADestroyedTriggerHearsNothing) {
    auto& door = object("Door");
    auto& holder = object("Trigger");
    auto& t = holder.addComponent<EventTrigger>();
    EventTrigger::EventClass e;
    e.Name = "x";
    e.Objects = {door};
    t.Events = {e};
    w.step();
    EXPECT_FALSE(door.activeSelf());
    // The door is off by now. A subscription that outlived the trigger would switch it on at the
    // AddEvent below.
    eng::Destroy(holder);
    w.step();
    manager->AddEvent("x", false);
    EXPECT_FALSE(door.activeSelf());
}

TEST_F(Events, BetweenTriggerIsOnFromTheStartEventUntilTheEndEvent) {
    auto& shop = object("Shop");
    between(object("Between"), [&](EventTriggerBetween& t) {
        t.Event.StartName = "Opened";
        t.Event.EndName = "Closed";
        t.Event.Objects = {shop};
    });
    w.step();
    EXPECT_FALSE(shop.activeSelf());
    manager->AddEvent("opened", false);
    EXPECT_TRUE(shop.activeSelf());
    manager->AddEvent("closed", false);
    EXPECT_FALSE(shop.activeSelf());
    // Events stay in the set, so after "closed" both names are present. The trigger is on only
    // while the start is there and the end is not, and repeating the start does not remove the
    // end.
    manager->AddEvent("opened", false); // an update of the start while the end holds
    EXPECT_FALSE(shop.activeSelf());
}

TEST_F(Events, BetweenTriggerWithJustCheckInStartIgnoresAStartRaisedInPlay) {
    auto& shop = object("Shop");
    auto& t = between(object("Between"), [&](EventTriggerBetween& b) {
        b.Event.StartName = "Opened";
        b.Event.EndName = "Closed";
        b.Event.Start_JustCheckInStart = true;
        b.Event.Objects = {shop};
    });
    w.step();
    manager->AddEvent("Opened", false);
    EXPECT_FALSE(shop.activeSelf());
    // The event was ignored as an announcement but still stored, so enabling the trigger again
    // finds it in the set.
    t.setEnabled(false);
    t.setEnabled(true);
    EXPECT_TRUE(shop.activeSelf()) << "the check when it is enabled counts";
}

TEST_F(Events, BetweenTriggerFollowsTheReplayOfACheckpoint) {
    auto& storyObj = object("Story");
    auto& story = storyObj.addComponent<StoryData>();
    auto data = std::make_shared<game::CheckPointData>();
    // Checkpoint 0 carries the start event and checkpoint 1 the end event, so the checkpoint
    // played decides whether the end is in the replayed set.
    data->Datas = {{"E_C_0", 0, {"Opened", "Other"}}, {"E_C_1", 1, {"Closed"}}};
    StoryData::Episode ep;
    ep.Name = "E";
    ep.CheckPoints.resize(3);
    ep.Data = data;
    story.Episodes = {ep};
    auto& shop = object("Shop");
    between(object("Between"), [&](EventTriggerBetween& t) {
        t.Event.StartName = "opened";
        t.Event.EndName = "closed";
        t.Event.Start_JustCheckInStart = true;
        t.Event.Objects = {shop};
    });
    // Playing checkpoint 1 replays what belongs to checkpoint 0, so only the start is present;
    // playing 2 also replays checkpoint 1 with its end. No frame is stepped in between: the
    // triggers must be up to date when Play returns.
    story.Play(0, 1);
    EXPECT_TRUE(shop.activeSelf()) << "a replayed start switches it on even with Start_JustCheckInStart";
    story.Play(0, 2);
    EXPECT_FALSE(shop.activeSelf()) << "and the end later in the list switches it off";
}

TEST_F(Events, BetweenTriggerOnItsOwnObjectSleepsUntilEnabledAgain) {
    auto& self = object("Self");
    between(self, [&](EventTriggerBetween& t) {
        t.Event.StartName = "s";
        t.Event.EndName = "e";
        t.Event.Objects = {self};
    });
    w.step();
    EXPECT_FALSE(self.activeSelf());
    // Nobody hears this, but the manager stores it, and that is what the check finds when the
    // object is activated below.
    manager->AddEvent("s", false);
    EXPECT_FALSE(self.activeSelf()) << "switched off, it no longer listens";
    self.setActive(true);
    EXPECT_TRUE(self.activeSelf()) << "enabled again, it checks the set";
    manager->AddEvent("e", false);
    EXPECT_FALSE(self.activeSelf());
}

TEST_F(Events, MultiTriggerNeedsAllStartsAndNotAllEnds) {
    auto& sign = object("Sign");
    auto& t = object("Multi").addComponent<EventTrigger_Multi>();
    t.Event.StartName = {"A", "B"};
    // The sign is off with {a}, on with {a, b}, and off again with {a, b, c}, because the single
    // end name then makes the list of ends complete.
    t.Event.EndName = {"C"};
    t.Event.Objects = {sign};
    w.step();
    EXPECT_FALSE(sign.activeSelf());
    manager->AddEvent("a", false);
    EXPECT_FALSE(sign.activeSelf());
    manager->AddEvent(" b", false);
    EXPECT_TRUE(sign.activeSelf());
    manager->AddEvent("c", false);
    EXPECT_FALSE(sign.activeSelf());
}

TEST_F(Events, MultiTriggerWithNoEndNamesStaysOff) {
    auto& sign = object("Sign");
    auto& t = object("Multi").addComponent<EventTrigger_Multi>();
    t.Event.StartName = {"A"};
    t.Event.Objects = {sign};
    // The only start name holds from the first frame, yet the sign stays off: an empty list of
    // ends counts as fully met.
    manager->AddEvent("A", false);
    w.step();
    EXPECT_FALSE(sign.activeSelf());
}

// The set is rebuilt before any trigger reads it, whatever the order of the
// components in the scene.
TEST_F(Events, TriggersBuiltBeforeTheStoryDataStillSeeTheReplayedSet) {
    auto& door = object("Door");
    auto& sign = object("Sign");
    auto& t = object("Trigger").addComponent<EventTrigger>();
    EventTrigger::EventClass e;
    e.Name = "opened";
    e.Objects = {door};
    t.Events = {e};
    auto& m = object("Multi").addComponent<EventTrigger_Multi>();
    m.Event.StartName = {"opened"};
    // An end name that is not raised here is needed, since a multi trigger without end names stays
    // off whatever its starts say.
    m.Event.EndName = {"never"};
    m.Event.Objects = {sign};
    auto& story = object("Story").addComponent<StoryData>();
    auto data = std::make_shared<game::CheckPointData>();
    data->Datas = {{"E_C_0", 0, {"Opened"}}};
    StoryData::Episode ep;
    ep.Name = "E";
    ep.CheckPoints.resize(2);
    ep.Data = data;
    story.Episodes = {ep};
    story.SaveName = "S";
    // The key is the SaveName followed by the rest of the name, and it must be written before the
    // first step, when the story data reads it. A saved checkpoint of 1 means the events of
    // checkpoint 0 are replayed.
    game::UserData::SetInt("S_Story_CurrentCheckPoint", 1);
    // One frame has to cover both the rebuild of the set and the triggers' start check.
    w.step();
    EXPECT_TRUE(door.activeSelf());
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_EQ(manager->Events, std::vector<std::string>{"Opened"});
}

} // namespace
