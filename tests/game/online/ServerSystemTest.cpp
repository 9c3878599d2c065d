/*
 * Checks how a session finds its title id, logs in, and takes its discount and gift flags from the
 * title data, including what it keeps when answers fail or are malformed. Tests usually store a
 * title id, shape the back-end, build the session and step the clock: 1.5 seconds is enough with a
 * stored id, more than five when the id has to be looked for first. The stored id outlives a
 * session, so tests set or clear it to choose the path. Loops destroy each session and step once
 * before building the next.
 */
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/game/online/OnlineFixture.h"

using game::ServerSystem;
using online_test::OnlineTest;
using State = ServerSystem::State;
using Error = ServerSystem::Error;

TEST_F(OnlineTest, FirstStartWaitsForTheTitleIdThenReusesTheStoredOne) {
    {
        auto& s = makeSession("BACKUP");
        // No title id is stored yet, so at 1.1 seconds there must be no login. The next 4.0 bring
        // the total to 5.1, by which time the wait is over and the backup id is stored.
        world.stepSeconds(1.1f);
        EXPECT_EQ(http().count("/client/login"), 0) << "the title id is looked for first";
        world.stepSeconds(4.0f);
        EXPECT_EQ(ServerSystem::BackEndTitleID(), "BACKUP") << "CServer is empty: the backup id is stored";
        world.step(2);
        EXPECT_EQ(s.CurrentState, State::Online);
        EXPECT_EQ(s.BackEndPlayerID, "P123");
        // Ends the first session before the second is built, so the stored title id is what makes
        // the second start short.
        eng::Destroy(s.gameObject());
        world.step();
    }
    // The count is remembered, not reset: an unchanged number after the second start proves the
    // remote configuration was left alone.
    const int reads = remote->reads;
    http().sent.clear();
    auto& again = makeSession("BACKUP");
    world.stepSeconds(1.1f);
    world.step(2);
    EXPECT_EQ(again.CurrentState, State::Online) << "no four-second wait once an id is stored";
    EXPECT_EQ(remote->reads, reads) << "CServer is not read again";
}

TEST_F(OnlineTest, TheRemoteTitleIdWinsOverTheBackup) {
    remote->values["CServer"] = "REMOTE";
    makeSession("BACKUP");
    world.stepSeconds(5.2f);
    EXPECT_EQ(ServerSystem::BackEndTitleID(), "REMOTE");
    // Has to stop the test when it fails, because the loop below would pass without checking
    // anything if no login had been sent.
    ASSERT_EQ(http().count("/client/login"), 1);
    for (const auto& r : http().sent)
        if (r.url.ends_with("/client/login")) {
            EXPECT_NE(r.body.find("\"title_id\":\"REMOTE\""), std::string::npos) << r.body;
        }
}

TEST_F(OnlineTest, ConnectAnswersOnceOrNeverAsItsStateSays) {
    ServerSystem::SetBackEndTitleID("T");
    auto& s = makeSession();
    // The session's own attempt is under way: a second caller hears its outcome, once.
    int calls = 0;
    // Both callbacks raise the same counter, so 1 means exactly one outcome, and success followed
    // by an error would show as 2.
    s.Connect([&] { ++calls; }, [&](Error) { ++calls; });
    world.stepSeconds(1.5f);
    ASSERT_EQ(s.CurrentState, State::Online);
    EXPECT_EQ(calls, 1);
    // Online: at once, and nothing else.
    const size_t sent = http().sent.size();
    bool ok = false;
    // No step follows this call, so the answer has to come from inside Connect. The failure
    // callback may be null here, as an online session only calls the first one.
    s.Connect([&] { ok = true; }, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(http().sent.size(), sent);
}

TEST_F(OnlineTest, FailuresLeaveTheDefaultsAndTheRightError) {
    struct Case {
        const char* name;
        bool reachable;
        bool up;
        Error error;
    };
    // The two causes must stay apart: without a network the error is NoInternet, while a reachable
    // network with a silent back-end gives FailedToConnect.
    const Case cases[] = {
        {"no network", false, true, Error::NoInternet},
        {"back-end down", true, false, Error::FailedToConnect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSystem::SetBackEndTitleID("T");
        http().reachable = c.reachable;
        backend.up = c.up;
        eng::Log::Capture log;
        auto& s = makeSession();
        // Filled only by the retry below, so it must stay empty. The first failure is seen through
        // the state and the log.
        std::vector<Error> errors;
        world.stepSeconds(1.5f);
        EXPECT_EQ(s.CurrentState, State::Offline);
        EXPECT_TRUE(log.contains(std::string("Connection Failed... : ") + ServerSystem::ErrorName(c.error)));
        EXPECT_EQ(s.discountPrice, 1.0f);
        EXPECT_TRUE(s.BackEndPlayerID.empty());
        EXPECT_TRUE(s.Gifts.empty());
        // A retry once things are up succeeds.
        http().reachable = true;
        backend.up = true;
        bool ok = false;
        // Unlike a call made while connecting, this one comes after the attempt has ended, so it
        // has to start a new one.
        s.Connect([&] { ok = true; }, [&](Error e) { errors.push_back(e); });
        world.stepSeconds(1.5f);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(errors.empty());
        eng::Destroy(s.gameObject());
        world.step();
    }
}

// A hostile or broken server: what it says past the bounds is not kept.
TEST_F(OnlineTest, AHostileServerLeavesTheDefaults) {
    struct Case {
        const char* name;
        std::string login;
        bool online;
        std::string playerId;
        std::string ticket;
    };
    // A bad player id fails the whole login, but a bad ticket is only dropped: the session goes
    // online with an empty ticket. The id limit lies at 64 characters, which is kept, while 65 is
    // refused. A ticket of 513 characters is already too long.
    const Case cases[] = {
        {"a player id of 200,000 characters", R"({"player_id":")" + std::string(200000, 'A') + R"("})", false, "", ""},
        {"65 characters", R"({"player_id":")" + std::string(65, 'A') + R"("})", false, "", ""},
        {"64 characters", R"({"player_id":")" + std::string(64, 'A') + R"("})", true, std::string(64, 'A'), ""},
        {"markup in the id", R"({"player_id":"<b>x</b>"})", false, "", ""},
        {"Persian in the id", "{\"player_id\":\"\xDB\xB1\"}", false, "", ""},
        {"a ticket of control bytes", R"({"player_id":"P1","session_ticket":"a\nb"})", true, "P1", ""},
        {"a ticket too long", R"({"player_id":"P1","session_ticket":")" + std::string(513, 't') + R"("})", true, "P1", ""},
        {"a good ticket", R"({"player_id":"P1","session_ticket":"v1.P1.5.ff"})", true, "P1", "v1.P1.5.ff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSystem::SetBackEndTitleID("T");
        backend.loginAnswer = c.login;
        auto& s = makeSession();
        world.stepSeconds(1.5f);
        EXPECT_EQ(s.CurrentState == State::Online, c.online);
        EXPECT_EQ(s.BackEndPlayerID, c.playerId);
        EXPECT_EQ(s.BackEndSessionTicket, c.ticket);
        eng::Destroy(s.gameObject());
        world.step();
    }
}

// The connection page opened while the session's own attempt runs hears how that attempt ends.
TEST_F(OnlineTest, ACallerWhileConnectingHearsThatAttemptsOutcome) {
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        ServerSystem::SetBackEndTitleID("T");
        http().reachable = reachable;
        auto& s = makeSession();
        // Makes sure the call below really comes while the first attempt is running; otherwise it
        // would test the online or offline path.
        ASSERT_EQ(s.CurrentState, State::Connecting);
        int ok = 0;
        std::vector<Error> errors;
        s.Connect([&] { ++ok; }, [&](Error e) { errors.push_back(e); });
        world.stepSeconds(1.5f);
        // Reachable gives one success and no error; unreachable gives no success and the single
        // error NoInternet.
        EXPECT_EQ(ok, reachable ? 1 : 0);
        EXPECT_EQ(errors, reachable ? std::vector<Error>{} : std::vector<Error>{Error::NoInternet});
        eng::Destroy(s.gameObject());
        world.step();
    }
}

TEST_F(OnlineTest, ATitleIdTooLongFromRemoteConfigIsNotKept) {
    // An empty id counts as none stored, which sends the session through the lookup.
    ServerSystem::SetBackEndTitleID("");
    remote->values["CServer"] = std::string(5000, 'X');
    auto& s = makeSession("BACKUP");
    world.stepSeconds(6.0f);
    EXPECT_EQ(ServerSystem::BackEndTitleID(), "BACKUP");
    EXPECT_EQ(s.CurrentState, State::Online);
    remote->values["CServer"] = std::string(128, 'X');
    // The first half stored BACKUP. Without clearing it the next session would reuse that id and
    // never see the 128-character value, which is long but still accepted.
    ServerSystem::SetBackEndTitleID("");
    eng::Destroy(s.gameObject());
    world.step();
    (void)makeSession("BACKUP");
    world.stepSeconds(6.0f);
    EXPECT_EQ(ServerSystem::BackEndTitleID(), std::string(128, 'X'));
}

TEST_F(OnlineTest, DiscountFromTitleData) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        bool requestFails;
        float factor;
        std::vector<float> events;
    };
    // The factor is what the session ends up with, the events are what its listeners hear. 0.8 and
    // 0.1 are taken as they are and announced. 0.09, 1e-9, 1.5 and -0.5 fall back to 1 and
    // announce that 1, as does a failed request. An absent value or one that is not a number
    // leaves 1 without any event.
    const Case cases[] = {
        {"0.8", std::string("0.8"), false, 0.8f, {0.8f}},
        {"absent", std::nullopt, false, 1.0f, {}},
        {"request error", std::string("0.8"), true, 1.0f, {1.0f}},
        {"not a number", std::string("cheap"), false, 1.0f, {}},
        {"packs for nothing", std::string("1e-9"), false, 1.0f, {1.0f}},
        {"below a tenth", std::string("0.09"), false, 1.0f, {1.0f}},
        {"a tenth", std::string("0.1"), false, 0.1f, {0.1f}},
        {"dearer than the price", std::string("1.5"), false, 1.0f, {1.0f}},
        {"negative", std::string("-0.5"), false, 1.0f, {1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSystem::SetBackEndTitleID("T");
        backend.titleData.clear();
        // An absent case adds no key at all, so the back-end answers successfully with the value
        // missing.
        if (c.value) backend.titleData["DiscountPrice"] = *c.value;
        backend.titleDataOk = !c.requestFails;
        game::ServerSystem* made = nullptr;
        std::vector<float> events;
        // Built by hand instead of with makeSession, so that the listener is in place before the
        // session can send its first event.
        world.instantiate([&](eng::GameObject& g) {
            auto& t = g.addComponent<game::ServerTime>();
            auto& s = g.addComponent<game::ServerSystem>();
            s.MyServerTime = t;
            (void)s.OnDiscountPrice.subscribe(g, [&](float f) { events.push_back(f); });
            made = &s;
        });
        world.stepSeconds(1.5f);
        EXPECT_FLOAT_EQ(made->GetDiscount(), c.factor);
        // The wallet's own listener is there too; only this test's events are counted.
        EXPECT_EQ(events, c.events);
        eng::Destroy(made->gameObject());
        world.step();
    }
}

TEST_F(OnlineTest, GiftFlagsFromTitleData) {
    struct Case {
        std::map<std::string, std::string> data;
        std::vector<std::string> flags;
    };
    // The suffix is one less than the digit: "3" gives WantedPoster2 and "2" gives WantedShow1.
    // "12" gives only WantedPoster0, so the 1 settles it, and "9" gives no flag. The plain gifts
    // need a 1 somewhere in the text, as "10" and "x1" show. The flags come in the session's own
    // order, not the map's: RamadanEvent stands before EidyGift.
    const Case cases[] = {
        {{{"WantedPoster", "12"}}, {"WantedPoster0"}},
        {{{"WantedPoster", "3"}}, {"WantedPoster2"}},
        {{{"DerbyGift", "10"}}, {"DerbyGift"}},
        {{{"DerbyGift", "0"}}, {}},
        {{{"WantedShow", "2"}, {"EidyGift", "1"}, {"RamadanEvent", "x1"}, {"WantedPoster", "9"}},
         {"RamadanEvent", "EidyGift", "WantedShow1"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        ServerSystem::SetBackEndTitleID("T");
        backend.titleData = c.data;
        int giftEvents = 0;
        game::ServerSystem* made = nullptr;
        world.instantiate([&](eng::GameObject& g) {
            auto& t = g.addComponent<game::ServerTime>();
            auto& s = g.addComponent<game::ServerSystem>();
            s.MyServerTime = t;
            (void)s.OnGiftEvent.subscribe(g, [&] { ++giftEvents; });
            made = &s;
        });
        world.stepSeconds(1.5f);
        // Set even when no flag came out, so an empty list after an answer differs from not having
        // had an answer.
        EXPECT_TRUE(made->GiftUpdated);
        EXPECT_EQ(made->Gifts, c.flags);
        // One event for the whole answer, whether it brought three flags or none.
        EXPECT_EQ(giftEvents, 1);
        eng::Destroy(made->gameObject());
        world.step();
    }
}

TEST_F(OnlineTest, AGiftRequestErrorOnlyLogs) {
    ServerSystem::SetBackEndTitleID("T");
    // Only the title data fails while the login works, so the session must still be online.
    // GiftUpdated stays false because no gift data arrived.
    backend.titleDataOk = false;
    eng::Log::Capture log;
    auto& s = makeSession();
    world.stepSeconds(1.5f);
    EXPECT_EQ(s.CurrentState, State::Online);
    EXPECT_FALSE(s.GiftUpdated);
    EXPECT_TRUE(log.contains("Got error getting titleData:"));
}

TEST_F(OnlineTest, TheDeviceIdIsRandomMadeOnceAndKept) {
    const std::string id = ServerSystem::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(ServerSystem::DeviceUniqueIdentifier(), id);
    // Removing the stored key has to give another id. An id worked out from the machine would come
    // back the same.
    world.prefs().deleteKey("DeviceUniqueIdentifier");
    EXPECT_NE(ServerSystem::DeviceUniqueIdentifier(), id);
}

TEST_F(OnlineTest, AnAnswerForADestroyedSessionIsDropped) {
    ServerSystem::SetBackEndTitleID("T");
    // Holds answers back so that the session can be destroyed between its login request and the
    // reply.
    http().hold = true;
    auto& s = makeSession();
    world.stepSeconds(1.1f);
    // Proves the request is really on its way; without it the test could pass with no late answer
    // at all.
    ASSERT_EQ(http().count("/client/login"), 1);
    eng::Destroy(s.gameObject());
    world.step();
    http().hold = false;
    world.step(2); // the login answer arrives for nobody
    EXPECT_EQ(ServerSystem::Instance.get(), nullptr);
}
