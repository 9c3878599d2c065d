// The ad manager in front of its systems, and the desktop's house ad as the
// network a real ad system talks to.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AdNetwork.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Text.h"
#include "game/services/AdNetworkHelper.h"
#include "game/services/HouseAdPage.h"
#include "game/services/InterestialAdManager.h"
#include "tests/game/services/RecordingAnalytics.h"

using game::AdShowResult;
using game::InterestialAdManager;

namespace {

// A system that holds an ad while `loaded` and answers with `answer` when it
// is asked to show one (at once, or when told to finish).
class FakeAdSystem final : public game::InterestialAdSystemBase {
public:
    bool loaded = true;
    AdShowResult answer = AdShowResult::Showed;
    bool answerAtOnce = true;
    int shown = 0;
    // The callback of the last ShowAd while answerAtOnce is off. The test calls it to end the ad
    // with a result of its choice.
    Done pending;
    bool IsAdAvailable() override { return loaded; }
    void ShowAd(Done done, bool /*isForce*/) override {
        ++shown;
        if (answerAtOnce) done(answer, "");
        else pending = std::move(done);
    }
};

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Time::reset(); }
    // Builds a manager with the given number of fake systems as child objects, in index order,
    // which is also the order of the bits in the disabled mask. The world owns the fakes; the list
    // holds plain pointers for the tests to steer them.
    InterestialAdManager& make(int systems, bool timing = false) {
        InterestialAdManager* made = nullptr;
        world.instantiate(
            [&](eng::GameObject& g) {
                auto& m = g.addComponent<InterestialAdManager>();
                for (int i = 0; i < systems; ++i) {
                    auto& s = g.createChild("System" + std::to_string(i)).addComponent<FakeAdSystem>();
                    s.systemName = "fake" + std::to_string(i);
                    fakes.push_back(&s);
                    m.adSystems.emplace_back(&s);
                }
                m.TimingAd = timing;
                m.TimeToShow = 300;
                made = &m;
            },
            "Ads");
        // One frame lets the manager finish its start, so tests see it with a leftover running
        // flag already cleared.
        world.step();
        return *made;
    }
    // Declared before the world and so destroyed after it: the recorder is still there while the
    // manager is torn down.
    services_test::ScopedRecorder analytics;
    eng::testing::HeadlessWorld world;
    std::vector<FakeAdSystem*> fakes;
};

TEST_F(AdManagerTest, TheDisabledMaskSkipsTheFirstSystem) {
    // Each bit stands for one system: 1 switches off system 0, and 3, that is 1 + 2, switches off
    // both. The value is stored before the manager exists, so it has to be picked up from the
    // preferences.
    eng::PlayerPrefs::SetInt(InterestialAdManager::DisabledSystemsKey, 1);
    auto& m = make(2);
    for (int i = 0; i < 3; ++i) m.ShowAd(nullptr, "free_coin", false);
    EXPECT_EQ(fakes[0]->shown, 0);
    EXPECT_EQ(fakes[1]->shown, 3);
    // Changing the mask takes effect at once, with no step, and is written back to the preferences
    // as well.
    m.SetDisabledSystems(3);
    EXPECT_FALSE(m.IsAdAvailable());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(InterestialAdManager::DisabledSystemsKey), 3);
}

TEST_F(AdManagerTest, ARewardedAdClosesTheOfferForTimeToShowSecondsAndAForcedOneDoesNot) {
    auto& m = make(1, true);
    EXPECT_TRUE(m.IsAdAvailable()) << "the first ad is allowed at once";
    m.ShowAd(nullptr, "x", true);
    EXPECT_TRUE(m.IsAdAvailable()) << "a forced ad leaves the interval alone";
    m.ShowAd(nullptr, "free_coin", false);
    // 299 of the 300 seconds have passed, so the offer is still closed; the two seconds further
    // down bring it to 301 and open it.
    world.stepSeconds(299.0f);
    EXPECT_FALSE(m.IsAdAvailable());
    // Starts with the opposite result, so Failed can only come from the callback, which has to run
    // inside ShowAd.
    AdShowResult got = AdShowResult::Showed;
    m.ShowAd([&](AdShowResult r, const std::string&) { got = r; }, "free_coin", false);
    EXPECT_EQ(got, AdShowResult::Failed);
    world.stepSeconds(2.0f);
    EXPECT_TRUE(m.IsAdAvailable());
}

TEST_F(AdManagerTest, ResultsReachTheCallerTheEventAndAnalyticsAndTheRunningFlagFollowsTheAd) {
    auto& m = make(1);
    // Holding the answer back makes the time between request and result visible, when the running
    // flag must be set and just the Request event recorded.
    fakes[0]->answerAtOnce = false;
    std::vector<AdShowResult> heard, raised;
    (void)m.OnAdCompleted.subscribe(m.gameObject(), [&](AdShowResult r, std::string) { raised.push_back(r); });
    struct Case {
        bool force;
        AdShowResult result;
        eng::AnalyticsAdType type;
        eng::AnalyticsAdAction action;
    };
    // A normal ad is reported as a rewarded video and a forced one as an interstitial. The second
    // case also covers an ad the player cancelled, which analytics receives as a failed show.
    for (const Case c : {Case{false, AdShowResult::Showed, eng::AnalyticsAdType::RewardedVideo, eng::AnalyticsAdAction::RewardReceived},
                         Case{true, AdShowResult::CancelledByUser, eng::AnalyticsAdType::Interstitial, eng::AnalyticsAdAction::FailedShow}}) {
        analytics->ads.clear();
        m.ShowAd([&](AdShowResult r, const std::string&) { heard.push_back(r); }, "free_coin", c.force);
        EXPECT_TRUE(InterestialAdManager::IsAdOnRunning());
        ASSERT_EQ(analytics->ads.size(), 1u);
        EXPECT_EQ(analytics->ads[0].action, eng::AnalyticsAdAction::Request);
        EXPECT_EQ(analytics->ads[0].type, c.type);
        EXPECT_EQ(analytics->ads[0].network, "fake0");
        EXPECT_EQ(analytics->ads[0].placement, "free_coin");
        // Ends the ad by hand. The flag, the caller, the event and analytics must all be up to
        // date when this call returns, as no frame is stepped after it.
        fakes[0]->pending(c.result, "");
        EXPECT_FALSE(InterestialAdManager::IsAdOnRunning());
        ASSERT_EQ(analytics->ads.size(), 2u);
        EXPECT_EQ(analytics->ads[1].action, c.action);
        EXPECT_EQ(analytics->ads[1].network, "") << "the result carries no system name";
    }
    EXPECT_EQ(heard, (std::vector<AdShowResult>{AdShowResult::Showed, AdShowResult::CancelledByUser}));
    // The event carries the same results in the same order as the callers' own callbacks.
    EXPECT_EQ(raised, heard);
}

TEST_F(AdManagerTest, NoAdFailsAtOnceWithoutMarkingAnAdAsRunning) {
    auto& m = make(1);
    fakes[0]->loaded = false;
    eng::Log::Capture log;
    AdShowResult got = AdShowResult::Showed;
    m.ShowAd([&](AdShowResult r, const std::string&) { got = r; }, "free_coin", false);
    EXPECT_EQ(got, AdShowResult::Failed);
    EXPECT_TRUE(log.contains("Ad not available"));
    EXPECT_FALSE(InterestialAdManager::IsAdOnRunning());
    // Without an available ad no Request is recorded either, so analytics does not count an ad
    // that was never asked of a system.
    EXPECT_TRUE(analytics->ads.empty());
}

TEST_F(AdManagerTest, AFlagLeftByAKilledRunIsClearedAtStart) {
    // Set before any manager exists, as if the last run had ended in the middle of an ad. Left in
    // place, the flag would claim an ad that nobody can finish.
    InterestialAdManager::SetIsAdOnRunning(true);
    (void)make(1);
    EXPECT_FALSE(InterestialAdManager::IsAdOnRunning());
}

// The desktop's house ad: a page with a close button that comes after
// CloseAfter seconds and a reward earned at RewardAfter seconds.
class HouseAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::reset();
        world.instantiate(
            [&](eng::GameObject& g) {
                auto& page = g.createChild("Page");
                auto& ad = g.addComponent<game::HouseAdPage>();
                ad.Page = &page;
                ad.CountdownText = &page.createChild("Countdown").addComponent<eng::Text>();
                ad.CloseButtonObj = &page.createChild("Close");
                auto& h = g.addComponent<game::AdNetworkHelper>();
                h.RewardAd_ID = "reward";
                h.Force_ID = "force";
                house = &ad;
                helper = &h;
            },
            "HouseAd");
        // Two frames pass before a test asks for an ad; by then the helper must report one as
        // available.
        world.step(2);
    }
    // The network is process-wide and would otherwise still lead the next test to the page of this
    // world.
    void TearDown() override { eng::AdNetworks::reset(); }
    eng::testing::HeadlessWorld world;
    game::HouseAdPage* house = nullptr;
    game::AdNetworkHelper* helper = nullptr;
};

TEST_F(HouseAdTest, ClosingBeforeTheRewardIsCancelledAndAfterItShowed) {
    struct Case {
        float watched;
        AdShowResult expected;
    };
    // The two times lie on either side of the moment the reward is earned, and both come after the
    // close button appears. The second round also shows that an ad is available again once the
    // first was closed.
    for (const Case c : {Case{3.5f, AdShowResult::CancelledByUser}, Case{5.5f, AdShowResult::Showed}}) {
        SCOPED_TRACE(c.watched);
        ASSERT_TRUE(helper->IsAdAvailable());
        // An optional tells "no answer yet" apart from each real result, which a preset value
        // could not.
        std::optional<AdShowResult> got;
        helper->ShowAd([&](AdShowResult r, const std::string&) { got = r; }, false);
        ASSERT_TRUE(house->IsShowing());
        world.stepSeconds(1.0f);
        EXPECT_FALSE(house->CloseButtonObj->activeSelf()) << "no way out in the first seconds";
        // One second has already been watched, so 3.5 leaves 2.5 to go.
        world.stepSeconds(c.watched - 1.0f);
        EXPECT_TRUE(house->CloseButtonObj->activeSelf());
        EXPECT_FALSE(got) << "nothing is reported while the ad is up";
        // The result is delivered inside the click, without another frame.
        house->OnCloseClick();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.expected);
        EXPECT_FALSE(house->IsShowing());
    }
}

TEST_F(HouseAdTest, AnAdAskedForWhileOneIsUpFails) {
    helper->ShowAd(nullptr, false);
    AdShowResult got = AdShowResult::Showed;
    eng::AdShowCallbacks cb;
    cb.onShowFailed = [&](int) { got = AdShowResult::Failed; };
    // Goes to the network directly, past the helper, to see its raw failure callback. The id is
    // the one given to the helper as RewardAd_ID, and the refusal has to arrive before show
    // returns.
    eng::AdNetworks::get().show("reward", cb);
    EXPECT_EQ(got, AdShowResult::Failed);
}

} // namespace
