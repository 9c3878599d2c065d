/*
 * Checks where the session's time comes from: the web time service first, the cloud function when
 * that fails, and the local clock when offline. An answer is kept for an hour and carried forward
 * by the local clock, which the tests move by hand through localNow. Connecting already asks for
 * the time once, so a session that came online may hold an answer before a test asks.
 */
#include "tests/game/online/OnlineFixture.h"

using game::ServerTime;
using online_test::OnlineTest;
using namespace std::chrono;

namespace {
// Keeps answers and errors apart and in lists, so a callback that runs twice is noticed.
struct Got {
    std::vector<ServerTime::DateTime> times;
    std::vector<std::string> errors;
};
} // namespace

class ServerTimeTest : public OnlineTest {
protected:
    // Stores a title id first, so that 1.5 seconds is enough to connect.
    ServerTime& online() {
        game::ServerSystem::SetBackEndTitleID("T");
        auto& s = makeSession();
        world.stepSeconds(1.5f);
        EXPECT_EQ(s.CurrentState, game::ServerSystem::State::Online);
        return *s.MyServerTime;
    }
    // The callbacks write into got by reference and may run during later steps, so the caller has
    // to keep it alive until the answer is in.
    void ask(ServerTime& t, Got& got) {
        t.GetTime([&](ServerTime::DateTime d) { got.times.push_back(d); }, [&](const std::string& e) { got.errors.push_back(e); });
        world.step(2);
    }
};

TEST_F(ServerTimeTest, ConversionToThePlayersZone) {
    EXPECT_EQ(ServerTime::Format(ServerTime::FromUnixMs(0)), "1970-01-01 03:30:00");
    // In UTC this is 2023-11-14 22:13:20. The zone adds three and a half hours, which moves it to
    // the next day, and the 123 milliseconds are not shown.
    EXPECT_EQ(ServerTime::Format(ServerTime::FromUnixMs(1700000000123.0)), "2023-11-15 01:43:20");
    EXPECT_EQ(ServerTime::Format(ServerTime::MinValue), "0001-01-01 00:00:00");
    // A hostile time stays a date of the calendar.
    EXPECT_EQ(ServerTime::Format(ServerTime::FromUnixMs(1e300)), "9999-12-31 23:59:59");
    // The time is held at the first moment of the calendar and then moved by the zone, hence 03:30
    // and not midnight as for MinValue.
    EXPECT_EQ(ServerTime::Format(ServerTime::FromUnixMs(-1e300)), "0001-01-01 03:30:00");
}

TEST_F(ServerTimeTest, OneRequestAnHourTheLocalClockInBetween) {
    ServerTime& t = online();
    // The session asked once when it connected.
    ASSERT_EQ(http().count("/currenttime.php"), 1);
    Got got;
    ask(t, got);
    localNow += minutes(10);
    ask(t, got);
    ASSERT_EQ(got.times.size(), 2u);
    EXPECT_EQ(http().count("/currenttime.php"), 1);
    EXPECT_EQ(got.times[0], ServerTime::FromUnixMs(1700000000000.0));
    EXPECT_EQ(got.times[1] - got.times[0], minutes(10));
    // 10 + 50 makes exactly 60 minutes since the server's answer, and that already counts as too
    // old.
    localNow += minutes(50);
    ask(t, got);
    EXPECT_EQ(http().count("/currenttime.php"), 2) << "an hour later the server is asked again";
}

TEST_F(ServerTimeTest, FallsBackToTheCloudFunctionThenToTheError) {
    struct Case {
        const char* name;
        bool timeOk;
        std::string timeAnswer;
        bool cloudOk;
        std::string cloudAnswer;
        std::optional<double> ms; // the answer, or an error
    };
    // The cloud function's value may be text or a number; both are read. A time of 23 digits is
    // refused like the HTML page, so the cloud's 1000 is used instead. An error is reported only
    // when both sources fail.
    const Case cases[] = {
        {"time service garbage", true, "<html>", true, R"({"result":{"messageValue":"86400000"}})", 86400000.0},
        {"time service down", false, "", true, R"({"result":{"messageValue":86400000.5}})", 86400000.5},
        {"huge number text", true, "99999999999999999999999", true, R"({"result":{"messageValue":"1000"}})", 1000.0},
        {"both fail", false, "", false, "", std::nullopt},
        {"cloud answer without the field", false, "", true, R"({"result":{}})", std::nullopt},
        {"cloud answer not JSON", false, "", true, "{{", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.timeOk = c.timeOk;
        backend.timeAnswer = c.timeAnswer;
        backend.cloudOk = c.cloudOk;
        backend.cloudAnswer = c.cloudAnswer;
        ServerTime& t = online();
        // Taken after connecting, whose own request has failed as well in the error cases, so only
        // the second failure is measured.
        const auto cachedBefore = t.serverTime;
        Got got;
        ask(t, got);
        // The fallback request goes out only after the first one has failed, so it gets two more
        // frames.
        world.step(2);
        if (c.ms) {
            ASSERT_EQ(got.times.size(), 1u);
            EXPECT_EQ(got.times[0], ServerTime::FromUnixMs(*c.ms));
        } else {
            EXPECT_TRUE(got.times.empty());
            ASSERT_EQ(got.errors.size(), 1u);
            EXPECT_EQ(t.serverTime, cachedBefore) << "an error leaves the cache alone";
        }
        eng::Destroy(game::ServerSystem::Instance->gameObject());
        world.step();
    }
}

TEST_F(ServerTimeTest, OfflineTheLocalTimeIsCachedForTheHour) {
    http().reachable = false;
    auto& s = makeSession();
    world.stepSeconds(1.5f);
    ASSERT_EQ(s.CurrentState, game::ServerSystem::State::Offline);
    Got got;
    ask(*s.MyServerTime, got);
    ASSERT_EQ(got.times.size(), 1u);
    EXPECT_EQ(got.times[0], localNow);
    // Offline the time service must not even be tried.
    EXPECT_EQ(http().count("/currenttime.php"), 0);
}
