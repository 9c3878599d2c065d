// The ad system over a network with one global listener, against a network
// that records what it is asked and reports what the test tells it to.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AdNetwork.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Text.h"
#include "game/services/HouseAdPage.h"
#include "game/services/InterestialAdManager.h"
#include "game/services/NewAdNetworkHelper.h"
#include "tests/game/services/RecordingAnalytics.h"

using game::AdShowResult;
using game::InterestialAdManager;
using game::NewAdNetworkHelper;

namespace {

// Serves as both the ad network and its listener interface. The helper configures it, registers a
// listener and prepares placements; a test then calls the stored listener to play the network's
// part. Nothing is reported on its own, so a test decides the order of events.
class FakeListenerNetwork final : public eng::IAdNetwork, public eng::IAdNetworkListenerApi {
public:
    std::string configuredWith;
    // There is one slot: a later registration replaces the earlier listener.
    eng::AdNetworkListener listener;
    std::vector<std::string> preparedRewarded, preparedInterstitial, shown;
    // This is what the network answers when asked, kept apart from what the listener was told, so
    // that a test can make the two disagree.
    std::set<std::string> loaded;
    std::map<std::string, int> asked;  // isPlacementLoaded calls per placement

    void configure(const std::string& appId) override { configuredWith = appId; }
    // The calls that take their own callbacks do nothing here, so an ad can get through only by
    // way of the listener calls.
    void load(const std::string& /*placementId*/) override {}
    bool isLoaded(const std::string& /*placementId*/) override { return false; }
    void show(const std::string& /*placementId*/, eng::AdShowCallbacks /*callbacks*/) override {}

    void registerListener(eng::AdNetworkListener l) override { listener = std::move(l); }
    void prepareRewarded(const std::string& id) override { preparedRewarded.push_back(id); }
    void prepareInterstitial(const std::string& id) override { preparedInterstitial.push_back(id); }
    bool isPlacementLoaded(const std::string& id) override {
        // Counts the question whatever the answer is; an id seen for the first time starts from 0.
        ++asked[id];
        return loaded.contains(id);
    }
    void showPlacement(const std::string& id) override { shown.push_back(id); }

    // Both placements have an ad, and the listener has heard so.
    void loadBoth(const std::string& reward, const std::string& force) {
        loaded = {reward, force};
        listener.onRewardedLoaded(reward);
        listener.onInterstitialLoaded(force);
    }
};

// The network is installed before a helper is made, since the helper looks for it when it starts.
class NewAdNetworkHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::reset();
        eng::AdNetworks::set(net);
    }
    void TearDown() override { eng::AdNetworks::reset(); }
    // Sets the ids in the build callback and then steps once, so the helper has started,
    // registered its listener and prepared both placements on return. The world owns it, and each
    // call adds another one.
    NewAdNetworkHelper& make() {
        NewAdNetworkHelper* made = nullptr;
        world.instantiate(
            [&](eng::GameObject& g) {
                auto& h = g.addComponent<NewAdNetworkHelper>();
                h.AppId = "app";
                h.RewardAd_ID = "reward";
                h.Force_ID = "force";
                made = &h;
            },
            "Ads");
        world.step();
        return *made;
    }
    // Declared before the world and so destroyed after it: the fixture still holds the current
    // network while the components go.
    std::shared_ptr<FakeListenerNetwork> net = std::make_shared<FakeListenerNetwork>();
    eng::testing::HeadlessWorld world;
};

TEST_F(NewAdNetworkHelperTest, StartConfiguresRegistersAndPreparesBothPlacementsAndLoadedEventsMakeAnAdAvailable) {
    auto& h = make();
    EXPECT_EQ(net->configuredWith, "app");
    EXPECT_EQ(net->preparedRewarded, std::vector<std::string>{"reward"});
    EXPECT_EQ(net->preparedInterstitial, std::vector<std::string>{"force"});
    EXPECT_FALSE(h.IsAdAvailable()) << "nothing is loaded before the network says so";
    // One loaded placement is enough for IsAdAvailable, whichever kind it is.
    net->listener.onInterstitialLoaded("force");
    EXPECT_TRUE(h.isAvailble_force);
    EXPECT_TRUE(h.IsAdAvailable());
    net->listener.onRewardedLoaded("reward");
    EXPECT_TRUE(h.isAvailble_reward);
}

TEST_F(NewAdNetworkHelperTest, AnErrorClearsThatPlacementsAvailabilityAndIsLogged) {
    auto& h = make();
    net->loadBoth("reward", "force");
    eng::Log::Capture log;
    // An error clears the flag of its own placement only. IsAdAvailable turns false once the
    // second error has cleared the other.
    net->listener.onError("reward", "no fill");
    EXPECT_FALSE(h.isAvailble_reward);
    EXPECT_TRUE(h.isAvailble_force);
    EXPECT_TRUE(log.contains("placement: reward error: no fill"));
    net->listener.onError("force", "timeout");
    EXPECT_FALSE(h.isAvailble_force);
    EXPECT_FALSE(h.IsAdAvailable());
    EXPECT_TRUE(log.contains("placement: force error: timeout"));
}

TEST_F(NewAdNetworkHelperTest, TheListenersReportBecomesTheResultOfTheShownAd) {
    struct Case {
        const char* name;
        bool isForce;
        bool loaded;  // the network reports the placement loaded
        // The listener is passed in because each case has a new network, which does not exist yet
        // when the table is built.
        std::function<void(const eng::AdNetworkListener&)> report;
        std::optional<AdShowResult> expected;
        const char* expectShown;  // the placement shown, or "" for none
    };
    const Case cases[] = {
        {"interstitial closed", true, true, [](const auto& l) { l.onInterstitialClosed("force"); }, AdShowResult::Showed, "force"},
        {"rewarded closed, earned", false, true, [](const auto& l) { l.onRewardedClosed("reward", true); }, AdShowResult::Showed, "reward"},
        {"rewarded closed early", false, true, [](const auto& l) { l.onRewardedClosed("reward", false); },
         AdShowResult::CancelledByUser, "reward"},
        {"error while shown", false, true, [](const auto& l) { l.onError("reward", "show failed"); }, AdShowResult::Failed, "reward"},
        {"placement not loaded", true, false, nullptr, AdShowResult::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Helpers of earlier cases stay in the world, but their listeners were registered with
        // earlier networks, so the reports below reach only the new helper.
        net = std::make_shared<FakeListenerNetwork>();
        eng::AdNetworks::set(net);
        auto& h = make();
        net->loadBoth("reward", "force");
        // Cleared after the loaded events, so the helper believes it has an ad and the network
        // denies it. ShowAd must ask once more before showing, and report Failed.
        if (!c.loaded) net->loaded.clear();
        int calls = 0;
        std::optional<AdShowResult> got;
        h.ShowAd(
            [&](AdShowResult r, const std::string& name) {
                ++calls;
                got = r;
                EXPECT_EQ(name, "");
            },
            c.isForce);
        // An empty expectShown means that showPlacement was not called at all.
        EXPECT_EQ(net->shown, c.expectShown[0] ? std::vector<std::string>{c.expectShown} : std::vector<std::string>{});
        // Without a report the result must already have come during ShowAd, as for the placement
        // that is not loaded.
        if (c.report) {
            EXPECT_FALSE(got) << "nothing is reported while the ad is up";
            c.report(net->listener);
        }
        EXPECT_EQ(got, c.expected);
        // A second close report (or a late one) must not reach a finished request.
        net->listener.onInterstitialClosed("force");
        net->listener.onRewardedClosed("reward", true);
        // The first result ends the request, so the two extra close reports leave the count at 1.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(NewAdNetworkHelperTest, NoAdAtAllFailsWithoutAskingTheNetworkToShow) {
    auto& h = make();
    net->loaded = {"reward", "force"};  // loaded at the network, but the listener never heard it
    std::optional<AdShowResult> got;
    // The helper goes by what its listener heard, so it fails here although the network would say
    // yes. The result arrives before ShowAd returns.
    h.ShowAd([&](AdShowResult r, const std::string&) { got = r; }, false);
    EXPECT_EQ(got, AdShowResult::Failed);
    EXPECT_TRUE(net->shown.empty());
    h.ShowAd(nullptr, false);  // no callback given: nothing to run
}

TEST_F(NewAdNetworkHelperTest, ReportsAfterTheSystemIsDestroyedReachNothing) {
    auto& h = make();
    net->loadBoth("reward", "force");
    bool called = false;
    h.ShowAd([&](AdShowResult, const std::string&) { called = true; }, false);
    // The helper goes while its ad is still up, but the network keeps the listener. Its functions
    // must notice that the helper is gone; the waiting callback is dropped, not run with a
    // failure.
    eng::Destroy(h.gameObject());
    world.step();
    net->listener.onRewardedClosed("reward", true);
    net->listener.onError("reward", "late");
    net->listener.onRewardedLoaded("reward");
    EXPECT_FALSE(called);
}

TEST_F(NewAdNetworkHelperTest, WithTheFirstOfTwoSystemsDisabledOnlyTheSecondIsAsked) {
    // Stored before the manager is built, so it is there whenever the manager reads it. The value
    // 1 leaves out the first system.
    eng::PlayerPrefs::SetInt(InterestialAdManager::DisabledSystemsKey, 1);
    services_test::ScopedRecorder analytics;
    InterestialAdManager* manager = nullptr;
    world.instantiate(
        [&](eng::GameObject& g) {
            auto& m = g.addComponent<InterestialAdManager>();
            for (const char* prefix : {"first", "second"}) {
                auto& h = g.createChild(prefix).addComponent<NewAdNetworkHelper>();
                // Each system has its own placement ids, so the recorded ids tell which of the two
                // was used.
                h.RewardAd_ID = std::string(prefix) + "_reward";
                h.Force_ID = std::string(prefix) + "_force";
                m.adSystems.emplace_back(&h);
            }
            manager = &m;
        },
        "Ads");
    world.step();
    // The network keeps one listener: the second system registered last and hears the reports.
    net->loadBoth("second_reward", "second_force");
    std::vector<AdShowResult> got;
    for (const bool force : {false, true}) {
        manager->ShowAd([&](AdShowResult r, const std::string&) { got.push_back(r); }, "free_coin", force);
        // The report has to come before the next round, because a system takes one ad at a time.
        // The first round asks for the rewarded placement, the second for the interstitial.
        if (force) net->listener.onInterstitialClosed("second_force");
        else net->listener.onRewardedClosed("second_reward", true);
    }
    EXPECT_EQ(got, (std::vector<AdShowResult>{AdShowResult::Showed, AdShowResult::Showed}));
    EXPECT_EQ(net->shown, (std::vector<std::string>{"second_reward", "second_force"}));
    // The disabled system is not even asked whether it has an ad loaded. count is used because
    // indexing the map would add the key.
    EXPECT_EQ(net->asked.count("first_reward") + net->asked.count("first_force"), 0u);
}

// The desktop's house ad answers the listener-style calls through the same page.
TEST(NewAdNetworkHelperOnTheHouseAd, ARewardedAdClosedBeforeTheRewardIsCancelledAndAnInterstitialShowed) {
    eng::Time::reset();
    eng::testing::HeadlessWorld world;
    game::HouseAdPage* house = nullptr;
    NewAdNetworkHelper* helper = nullptr;
    world.instantiate(
        [&](eng::GameObject& g) {
            auto& page = g.createChild("Page");
            // The page object, its countdown text and its close button are wired up in the build
            // callback, before the first frame needs them. The test sets no network itself, yet
            // after two steps the helper has heard that both placements are loaded.
            auto& ad = g.addComponent<game::HouseAdPage>();
            ad.Page = &page;
            ad.CountdownText = &page.createChild("Countdown").addComponent<eng::Text>();
            ad.CloseButtonObj = &page.createChild("Close");
            auto& h = g.addComponent<NewAdNetworkHelper>();
            h.RewardAd_ID = "reward";
            h.Force_ID = "force";
            house = &ad;
            helper = &h;
        },
        "HouseAd");
    world.step(2);
    EXPECT_TRUE(helper->isAvailble_reward);
    EXPECT_TRUE(helper->isAvailble_force);
    struct Case {
        bool isForce;
        float watched;
        AdShowResult expected;
    };
    // The time watched before closing decides a rewarded ad: 3.5 seconds is too early and gives
    // CancelledByUser, 5.5 gives Showed. An interstitial has no reward to miss, so 3.5 seconds is
    // Showed.
    for (const Case c : {Case{false, 3.5f, AdShowResult::CancelledByUser}, Case{false, 5.5f, AdShowResult::Showed},
                         Case{true, 3.5f, AdShowResult::Showed}}) {
        SCOPED_TRACE(testing::Message() << c.isForce << " " << c.watched);
        std::optional<AdShowResult> got;
        helper->ShowAd([&](AdShowResult r, const std::string&) { got = r; }, c.isForce);
        ASSERT_TRUE(house->IsShowing());
        // Starts as Showed, so the check for Failed cannot pass unless the callback really ran.
        // The refused request must leave the first one waiting.
        AdShowResult second = AdShowResult::Showed;
        helper->ShowAd([&](AdShowResult r, const std::string&) { second = r; }, c.isForce);
        EXPECT_EQ(second, AdShowResult::Failed) << "one ad at a time";
        world.stepSeconds(c.watched);
        // Time alone does not end the ad, even after 5.5 seconds; the result comes with the click
        // on close.
        EXPECT_FALSE(got);
        house->OnCloseClick();
        EXPECT_EQ(got, c.expected);
    }
    // Done by hand, because this test does not use the fixture and its TearDown.
    eng::AdNetworks::reset();
}

} // namespace
