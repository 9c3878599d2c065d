/*
 * Checks how the static calls of EventCollector become analytics events, and what happens when no
 * client is there to take them. The event tests install a ScopedRecorder, call the collector and
 * read the recorded ads or resources back. The recorder has to be in place before the call, since
 * an event goes to the client installed at that moment. The collector's functions need no
 * component; a separate test covers how Instance follows one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/services/EventCollector.h"
#include "tests/game/services/RecordingAnalytics.h"

using game::AdShowResult;
using game::CurrencyType;
using game::EventCollector;
using services_test::ScopedRecorder;

TEST(EventCollectorResources, AGainIsOneSourceEventWithItsSignedAmount) {
    ScopedRecorder rec;
    EventCollector::AddCurrency(CurrencyType::Coin, EventCollector::ResourceItem::Reward, 250, "none");
    // A negative amount does not switch the flow: -3 gems is sent as a Source event with the
    // amount -3.
    EventCollector::AddCurrency(CurrencyType::Gem, EventCollector::ResourceItem::Reward, -3, "none");
    ASSERT_EQ(rec->resources.size(), 2u);
    const auto& coin = rec->resources[0];
    EXPECT_EQ(coin.flow, eng::AnalyticsResourceFlow::Source);
    EXPECT_EQ(coin.currency, "Coin");
    EXPECT_FLOAT_EQ(coin.amount, 250.0f);
    EXPECT_EQ(coin.itemType, "Reward");
    EXPECT_EQ(coin.itemId, "none");
    EXPECT_EQ(rec->resources[1].currency, "Gem");
    EXPECT_FLOAT_EQ(rec->resources[1].amount, -3.0f);
}

TEST(EventCollectorResources, CashAndValuesPastTheEnumSendNothing) {
    ScopedRecorder rec;
    EventCollector::AddCurrency(CurrencyType::Cash, EventCollector::ResourceItem::Reward, 10, "none");
    // 7 is cast to reach a value without a name. Like Cash it must end without an event, not with
    // an empty currency.
    EventCollector::AddCurrency(static_cast<CurrencyType>(7), EventCollector::ResourceItem::Reward, 10, "none");
    EXPECT_TRUE(rec->resources.empty());
}

TEST(EventCollectorResources, ItemTypesAreTheirOwnNames) {
    EXPECT_STREQ(EventCollector::ResourceItemName(EventCollector::ResourceItem::TryAgain), "TryAgain");
    EXPECT_STREQ(EventCollector::ResourceItemName(EventCollector::ResourceItem::LootBoxSlut), "LootBoxSlut");
    EXPECT_STREQ(EventCollector::ResourceItemName(EventCollector::ResourceItem::Purchase), "Purchase");
    // A value without a name gives an empty string. EXPECT_STREQ would fail on a null pointer
    // here, so callers can rely on getting text.
    EXPECT_STREQ(EventCollector::ResourceItemName(static_cast<EventCollector::ResourceItem>(18)), "");
}

TEST(EventCollectorAds, RequestTypeFollowsTheReward) {
    ScopedRecorder rec;
    // The last argument says whether the ad pays a reward: true is recorded as RewardedVideo,
    // false as Interstitial.
    EventCollector::RequestForWatchAd("net", "free_coin", true);
    EventCollector::RequestForWatchAd("net", "level_end", false);
    ASSERT_EQ(rec->ads.size(), 2u);
    EXPECT_EQ(rec->ads[0].action, eng::AnalyticsAdAction::Request);
    EXPECT_EQ(rec->ads[0].type, eng::AnalyticsAdType::RewardedVideo);
    EXPECT_EQ(rec->ads[0].network, "net");
    EXPECT_EQ(rec->ads[0].placement, "free_coin");
    EXPECT_EQ(rec->ads[1].type, eng::AnalyticsAdType::Interstitial);
}

TEST(EventCollectorAds, ResultDecidesTheAction) {
    // Results are plain ints so that 4 and -1, which have no place among the four known results,
    // can be cast and tested. 0 and 1 count as a failed show, 2 and 3 as a reward.
    struct Case {
        int result;
        eng::AnalyticsAdAction action;
    };
    const Case cases[] = {
        {0, eng::AnalyticsAdAction::FailedShow},     {1, eng::AnalyticsAdAction::FailedShow},
        {2, eng::AnalyticsAdAction::RewardReceived}, {3, eng::AnalyticsAdAction::RewardReceived},
        {4, eng::AnalyticsAdAction::Undefined},      {-1, eng::AnalyticsAdAction::Undefined},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps ads[0] the event of this case.
        ScopedRecorder rec;
        EventCollector::WatchedAd("", "free_coin", true, static_cast<AdShowResult>(c.result));
        ASSERT_EQ(rec->ads.size(), 1u) << c.result;
        EXPECT_EQ(rec->ads[0].action, c.action) << "result " << c.result;
        EXPECT_EQ(rec->ads[0].type, eng::AnalyticsAdType::RewardedVideo);
        EXPECT_EQ(rec->ads[0].network, "");
        EXPECT_EQ(rec->ads[0].placement, "free_coin");
    }
}

TEST(EventCollectorLifetime, InstanceFollowsTheComponent) {
    eng::testing::HeadlessWorld w;
    auto& go = w.create("Analytics");
    auto& c = go.addComponent<EventCollector>();
    w.step();
    EXPECT_EQ(EventCollector::Instance.get(), &c);
    eng::Destroy(go);
    // The step lets the destruction run through. After it Instance must test false and not point
    // at the dead component.
    w.step();
    EXPECT_FALSE(EventCollector::Instance);
}

TEST(AnalyticsRegistry, WithoutAClientEventsAreDroppedAndSaidOnce) {
    // Removes whatever client is installed, so both events below have nowhere to go.
    eng::Analytics::reset();
    eng::Log::Capture log;
    EventCollector::AddCurrency(CurrencyType::Coin, EventCollector::ResourceItem::Reward, 1, "none");
    EventCollector::RequestForWatchAd("n", "p", true);
    // Two events were dropped but one line is logged. The registry still hands out a usable
    // client, which answers config keys with an empty string.
    EXPECT_EQ(log.count("no client installed"), 1u);
    EXPECT_EQ(eng::Analytics::client().remoteConfigValue("CServer"), "");
}
