// The daily reminders over the notification service (the desktop's, with its
// schedule kept in the store), and the native bridge's calls.
#include <gtest/gtest.h>

#include "backends/notify/LibnotifyService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Notifications.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/services/AndroidBridge.h"
#include "game/services/MobileNotificationLocal.h"

using game::MobileNotificationLocal;

namespace {

// The notification service is process-wide, so TearDown resets it even when a failed ASSERT leaves
// a test early, and no service leaks into the next test.
class NotificationsTest : public ::testing::Test {
protected:
    void TearDown() override { eng::Notifications::reset(); }

    // One start of the app: the component schedules its reminders anew.
    void startApp(eng::testing::HeadlessWorld& world) {
        world.instantiate(
            [](eng::GameObject& g) {
                auto& n = g.addComponent<MobileNotificationLocal>();
                // The last number of an entry is its delay in minutes: 60 is one hour, 1440 one
                // day, 4320 three days. The list is filled in the build callback, before the two
                // steps run the component's frames.
                n.DailyNotifications = {{"a", false, "one hour", false, 60}, {"b", false, "one day", false, 1440},
                                        {"c", false, "three days", false, 4320}};
            },
            "Notifications");
        world.step(2);
    }
};

TEST_F(NotificationsTest, EveryStartMovesTheRemindersToTheirTimesFromThatStartAndTheScheduleSurvivesARestart) {
    auto store = std::make_shared<eng::MemoryPrefsStore>();
    std::vector<std::int64_t> firstTimes;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        eng::testing::HeadlessWorld world;
        // Both runs get this same store object while the world and the service are new each time,
        // so the store is what carries the schedule from one run to the next.
        eng::PlayerPrefs::setStore(store);
        auto service = std::make_shared<notify::LibnotifyService>("test");
        eng::Notifications::set(service);
        if (run == 1) {
            // A new process finds the last run's schedule in the store.
            EXPECT_EQ(service->scheduled().size(), 3u);
        }
        // The component reads the clock somewhere between this line and the checks, so each fire
        // time is tested against a range. For the 60 minute reminder that is from before + 3600 to
        // the later clock reading + 3600.
        const std::int64_t before = eng::Notifications::nowSeconds();
        startApp(world);
        const auto s = service->scheduled();
        // Still three and not six on the second run: the ids 1100 to 1102 are used again, and an
        // entry with a known id is replaced.
        ASSERT_EQ(s.size(), 3u);
        const int minutes[] = {60, 1440, 4320};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s[static_cast<std::size_t>(i)].id, 1100 + i);
            EXPECT_GE(s[static_cast<std::size_t>(i)].fireTime, before + minutes[i] * 60);
            EXPECT_LE(s[static_cast<std::size_t>(i)].fireTime, eng::Notifications::nowSeconds() + minutes[i] * 60);
            EXPECT_EQ(s[static_cast<std::size_t>(i)].channelId, "channel_id");
        }
        eng::Notifications::reset();
    }
}

TEST_F(NotificationsTest, DueNotificationsAreShownOnceAndTheRestWait) {
    eng::testing::HeadlessWorld world;
    // This service is not installed globally, and the time is passed to deliverDue as an argument,
    // so the test never waits for a real clock.
    notify::LibnotifyService service("test");
    std::vector<int> shown;
    service.showOverride = [&](const eng::LocalNotification& n) {
        shown.push_back(n.id);
        return true;
    };
    service.send({7, "t", "x", "", "", 100, "channel_id"});
    service.send({8, "t", "y", "", "", 200, "channel_id"});
    service.send({7, "t", "x2", "", "", 150, "channel_id"}); // replaces id 7
    // Id 7 now fires at 150, so it is due at 160 while id 8 at 200 is not. The call at 170 shows
    // nothing more, because a delivered entry leaves the schedule.
    service.deliverDue(160);
    service.deliverDue(170);
    EXPECT_EQ(shown, std::vector<int>{7});
    // Cancelled before its time of 200, id 8 stays unseen even at 1000.
    service.cancel(8);
    service.deliverDue(1000);
    EXPECT_EQ(shown, std::vector<int>{7});
}

TEST_F(NotificationsTest, WithoutASessionBusDueOnesGoToTheLog) {
    eng::testing::HeadlessWorld world;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The value is copied because the pointer from getenv may no longer be valid once the variable
    // is unset.
    const std::string saved = bus != nullptr ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        // The inner scope ends the service and the log capture before the variable is put back, so
        // neither sees the restored bus.
        notify::LibnotifyService service("test");
        EXPECT_FALSE(service.canShow());
        eng::Log::Capture log;
        // Fire time 0 is already due at 1, so delivery is attempted at once and has only the log
        // to go to.
        service.send({9, "title", "text", "", "", 0, "channel_id"});
        service.deliverDue(1);
        EXPECT_TRUE(log.contains("notification 9: title / text"));
    }
    if (!saved.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

TEST_F(NotificationsTest, BadInputIsRefusedWithALogLine) {
    eng::testing::HeadlessWorld world;
    auto service = std::make_shared<notify::LibnotifyService>("test");
    eng::Notifications::set(service);
    MobileNotificationLocal* n = nullptr;
    world.instantiate([&](eng::GameObject& g) { n = &g.addComponent<MobileNotificationLocal>(); }, "N");
    world.step(2);
    eng::Log::Capture log;
    // The first call fails for having neither title nor text, the second for a delay of -5. Both
    // are refused before anything is scheduled.
    n->SendNotification(1, "", "", 10);
    n->SendNotification(2, "t", "x", -5);
    EXPECT_TRUE(service->scheduled().empty());
    EXPECT_TRUE(log.contains("has neither title nor text"));
    EXPECT_TRUE(log.contains("in the past"));
    // A damaged schedule in the store: the bad line is skipped, the good one kept.
    eng::PlayerPrefs::SetString(notify::LibnotifyService::ScheduleKey, "garbage\n3\t50\tchannel_id\tt\tx\t\t\n");
    const auto s = service->scheduled();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].id, 3);
    EXPECT_TRUE(log.contains("line 1 is not a notification"));
}

TEST(NotificationSchedule, TextsWithTabsAndNewlinesRoundTrip) {
    eng::NotificationSchedule s;
    // In the stored form a tab parts the fields and a newline ends an entry, so both must be
    // escaped inside texts. The backslash checks that such a character of the text itself also
    // comes back unchanged.
    s.put({1, "a\tb", "line\nnext \\ end", "small", "large", 42, "channel_id"});
    const auto back = eng::NotificationSchedule::parse(s.serialize(), "test");
    ASSERT_EQ(back.items().size(), 1u);
    EXPECT_EQ(back.items()[0].title, "a\tb");
    EXPECT_EQ(back.items()[0].text, "line\nnext \\ end");
    EXPECT_EQ(back.items()[0].fireTime, 42);
}

TEST(AndroidBridge, CallsNameThePluginMethodAndASecondBridgeRemovesItself) {
    eng::testing::HeadlessWorld world;
    // Instance is static and could still be set from earlier, which would make Bridge1 the second
    // one. Clearing it lets the first bridge claim it.
    game::AndroidBridge::Instance = nullptr;
    auto& first = world.instantiate([](eng::GameObject& g) { g.addComponent<game::AndroidBridge>(); }, "Bridge1");
    auto& second = world.instantiate([](eng::GameObject& g) { g.addComponent<game::AndroidBridge>(); }, "Bridge2");
    world.step(2);
    EXPECT_EQ(&game::AndroidBridge::Instance->gameObject(), &first);
    (void)second;
    eng::Log::Capture log;
    game::AndroidBridge::Instance->CancelAlarm(7);
    game::AndroidBridge::Instance->SetAlarm(3, "t", "b", 60);
    // The logged method name is matched exactly as spelled here, which differs from the C++ name
    // CancelAlarm. Text arguments appear in quotes, numbers without.
    EXPECT_TRUE(log.contains("org.bazarcheh.nativecode.AndroidNative.CancenlAlarm(7)"));
    EXPECT_TRUE(log.contains("org.bazarcheh.nativecode.AndroidNative.SetAlarm(3, \"t\", \"b\", 60)"));
}

} // namespace
