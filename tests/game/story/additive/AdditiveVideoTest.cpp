// Scenes on top of the street and films: the loading page's texts, the
// custom scene's choice of job, the first episode's round and end messages,
// the closing films and the film player's timing, skipping and broken films.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Text.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/story/additive/AdditiveSystem.h"
#include "game/story/additive/E01_EndCinematic.h"
#include "game/story/additive/E01_StartMessage.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/additive/Story_BlackLoading.h"
#include "game/story/additive/Story_CustomScene.h"
#include "game/story/additive/VideoImage.h"
#include "game/story/additive/VideoPlayerSystem.h"

namespace {

using namespace game;

// Fixture with a small street: an event list, one episode of three checkpoints and a loading page,
// run in a headless world. SetUp hands the tests pointers to these, and each test adds the one
// object it is about, then moves time on with steps of 1/60 s.
class AdditiveStreet : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<eng::testing::HeadlessWorld>(1.0f / 60.0f, 3);
        Scenes::Reset();
        auto& core = w->create("Frame");
        mm = &core.addComponent<MainManager>();
        auto& root = w->create("Street");
        // The root stays inactive while its components are added and filled in, so the episode and
        // the loading page are complete by the time the street is switched on and stepped.
        root.setActive(false);
        events = &root.addComponent<GameEvents::EventManager>();
        story = &root.addComponent<StoryData>();
        story->SaveName = "A";
        StoryData::Episode ep;
        ep.Name = "E";
        // The story starts at checkpoint 0, so a single reach gives 1; at least one later
        // checkpoint is needed for the tests that move on.
        ep.CheckPoints = {{"0 : a", "a", "one"}, {"1 : b", "b", "two"}, {"2 : c", "c", "three"}};
        ep.Data = std::make_shared<CheckPointData>();
        story->Episodes = {ep};
        auto& loadingObj = root.createChild("Loading");
        loading = &loadingObj.addComponent<Story_BlackLoading>();
        loading->PageObj = &loadingObj.createChild("Page");
        loading->_text = loading->PageObj->addComponent<eng::Text>();
        loading->DefaultText = "wait";
        // Short on purpose: the tests wait 0.3 s or 0.5 s for the page, which must outlast this
        // fade.
        loading->FadeSeconds = 0.2f;
        root.setActive(true);
        w->step();
    }
    void TearDown() override { w.reset(); }

    // Builds the film player wired to a layer holding the picture and the skip button. The player
    // sits on the parent, so hiding the layer hides both without switching off the player itself.
    VideoPlayerSystem& videoLayer() {
        auto& g = w->create("Video");
        g.setActive(false);
        auto& v = g.addComponent<VideoPlayerSystem>();
        auto& layer = g.createChild("Layer");
        auto& image = layer.createChild("Film");
        v.MyPlayer = image.addComponent<VideoImage>();
        v.MyCameraObj = layer;
        v.RenderRawImage = image;
        v.SkipObject = layer.createChild("Skip");
        g.setActive(true);
        return v;
    }

    // Owns every object the raw pointers below refer to; they are valid only until TearDown resets
    // it.
    std::unique_ptr<eng::testing::HeadlessWorld> w;
    MainManager* mm = nullptr;
    GameEvents::EventManager* events = nullptr;
    StoryData* story = nullptr;
    Story_BlackLoading* loading = nullptr;
};

TEST_F(AdditiveStreet, TheLoadingPageShowsTheGivenTextOrItsDefault) {
    // The empty text must fall back to "wait", while "back home" is shown as given. HideNow at the
    // end of each pass lets the second text start from a hidden page.
    for (const std::string& text : {std::string(), std::string("back home")}) {
        int shown = 0;
        loading->Show(text, [&] { ++shown; });
        EXPECT_EQ(loading->_text->text(), text.empty() ? "wait" : text);
        EXPECT_TRUE(loading->PageObj->activeSelf());
        w->stepSeconds(0.3f);
        EXPECT_EQ(shown, 1) << "reported once it is fully shown";
        loading->HideNow();
    }
}

TEST_F(AdditiveStreet, OneAdditiveSceneAtATimeAndItsEndIsReportedOnce) {
    int built = 0;
    w->engine().registerScene("Extra", [&](eng::Scene& s) {
        ++built;
        auto& r = s.createRoot("ExtraRoot");
        auto& scene = r.addComponent<Story_CustomScene>();
        Story_CustomScene::Job j;
        j.StartEvent = "Go";
        // Forty empty entries take about 4 s, well beyond the 0.5 s stepped before the checks, so
        // the scene cannot finish by itself and only EndAdditive ends it.
        j.Datas.assign(40, nullptr); // passed over 0.1 s apart: on show for a while
        scene.Jobs = {j};
    });
    // Must hold before the scene starts, or its only job would not qualify and the scene would end
    // with false.
    events->AddEvent("Go", false);
    auto& g = w->create("Additives");
    auto& sys = g.addComponent<StoryAdditive::AdditiveSystem>();
    sys.Loading = loading;
    // A list rather than a counter: it catches both a wrong result and a second report, including
    // one from the ignored show's callback.
    std::vector<bool> ends;
    sys.Show("Extra", "end text", [&](bool r) { ends.push_back(r); });
    sys.Show("Extra", "", [&](bool) { ends.push_back(true); });
    w->stepSeconds(0.5f);
    EXPECT_EQ(built, 1) << "the second show is ignored";
    ASSERT_TRUE(sys.CurrentObject) << "its root component registered when it started";
    EXPECT_FALSE(loading->PageObj->activeSelf()) << "the page uncovers the scene";
    EXPECT_TRUE(ends.empty());
    eng::GameObject* extraRoot = &sys.CurrentObject->RootObject();
    // Ended twice in a row to prove that the second call adds no report. The end text is on the
    // page at once, but the result is checked only after 0.5 s, when the page has had time to
    // cover the scene.
    sys.CurrentObject->EndAdditive(true);
    sys.CurrentObject->EndAdditive(true);
    EXPECT_EQ(loading->_text->text(), "end text");
    w->stepSeconds(0.5f);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(sys.IsShowing);
    EXPECT_EQ(w->engine().findScene("Extra"), nullptr) << "its content is gone";
    (void)extraRoot;
}

TEST_F(AdditiveStreet, ACustomSceneWithoutAJobThatHoldsEndsWithALocatedError) {
    w->engine().registerScene("Extra", [&](eng::Scene& s) {
        auto& r = s.createRoot("Memory");
        auto& scene = r.addComponent<Story_CustomScene>();
        Story_CustomScene::Job j;
        // Nothing adds this event, so the only job can never be chosen.
        j.StartEvent = "Never";
        scene.Jobs = {j};
    });
    auto& g = w->create("Additives");
    auto& sys = g.addComponent<StoryAdditive::AdditiveSystem>();
    sys.Loading = loading;
    std::vector<bool> ends;
    eng::Log::Capture log;
    sys.Show("Extra", "", [&](bool r) { ends.push_back(r); });
    w->stepSeconds(1.0f);
    EXPECT_TRUE(log.contains("Story_CustomScene Memory: no job's start event holds with its end event missing; the scene ends"));
    EXPECT_EQ(ends, std::vector<bool>{false}) << "left on, it would hold the street for good";
    EXPECT_FALSE(sys.IsShowing);
}

TEST_F(AdditiveStreet, ACustomSceneEndsItsJobAndReachesTheCheckpoint) {
    events->AddEvent("Started", false);
    auto& g = w->create("Custom");
    g.setActive(false);
    auto& c = g.addComponent<Story_CustomScene>();
    // Both jobs start on the same event; "Done_Before" is already noted, which rules this one out
    // and leaves index 1. The events are added before the object is switched on because the job is
    // chosen by the first step.
    Story_CustomScene::Job done{"Started", "Done_Before", {}, false};
    Story_CustomScene::Job open{"Started", "Told", {nullptr, nullptr, nullptr}, true};
    events->AddEvent("Done_Before", false);
    c.Jobs = {done, open};
    g.setActive(true);
    w->step();
    EXPECT_EQ(c.doJob, 1) << "the first job whose start holds and whose end does not";
    // Three entries at 0.1 s make 0.3 s: this wait stops at about 0.27 s, counting the step above,
    // and the next one reaches about 0.47 s.
    w->stepSeconds(0.25f);
    EXPECT_FALSE(events->IsExistEvent("Told")) << "three conversations, 0.1 s apart, are not over yet";
    w->stepSeconds(0.2f);
    EXPECT_TRUE(events->IsExistEvent("Told"));
    EXPECT_EQ(story->CurrentCheckPoint(), 1);
}

TEST_F(AdditiveStreet, BackFromTheRoundTheDayIsNotedOnce) {
    events->AddEvent("Day_Start", false);
    // Kept so the check at the end measures the advance, whatever the starting checkpoint.
    int checkpoint = story->CurrentCheckPoint();
    mm->MarketGamePlayed = true;
    // On the first visit the start event holds and the end event is missing, so the day is noted
    // and the checkpoint moves by one. The flag is then set again, leaving the end event as the
    // only thing that can hold back the second visit.
    for (int visit = 0; visit < 2; ++visit) {
        auto& g = w->create("Message");
        auto& m = g.addComponent<E01_StartMessage>();
        m.StartEvent = "Day_Start";
        m.EndEvent = "Day_Done";
        w->step(2);
        eng::Destroy(g);
        if (visit == 0) mm->MarketGamePlayed = true; // another round, but the end event holds now
        w->step();
    }
    EXPECT_TRUE(events->IsExistEvent("Day_Done"));
    EXPECT_EQ(story->CurrentCheckPoint(), checkpoint + 1) << "reached once";
}

TEST_F(AdditiveStreet, WithoutClosingFilmsTheClosingMessageComesAtOnce) {
    auto& g = w->create("End");
    // No films are given to it, so the message has to appear within two steps.
    auto& e = g.addComponent<E01_EndCinematic>();
    w->step(2);
    EXPECT_TRUE(e.MessageShown());
}

TEST_F(AdditiveStreet, AFilmEndsItsLengthAfterItWasAskedForUnlessSkipped) {
    // Checked first because a missing film is passed over at once, which would make the timing
    // checks below fail for an unrelated reason.
    const std::string film = "story/films/E01_Start.webm";
    ASSERT_TRUE(std::filesystem::exists(eng::Resources::root() / film)) << "the films are committed under content/";
    VideoPlayerSystem& v = videoLayer();
    EXPECT_FALSE(v.MyCameraObj->activeSelf()) << "idle: the layer is hidden";
    // endsAfter counts in seconds from PlayVideo: the full 2.0 s length, or 0.5 s when the skip
    // button is clicked.
    struct Case {
        bool skipable;
        bool touchAndSkip;
        float endsAfter;
    };
    // In order: a touch that must not cut short an unskippable film, a skippable film left alone,
    // and one really skipped. All three reuse the same player, so each must leave it ready for the
    // next.
    for (const Case& c : std::vector<Case>{{false, true, 2.0f}, {true, false, 2.0f}, {true, true, 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.skipable) + std::to_string(c.touchAndSkip));
        int ended = 0;
        v.PlayVideo({"clip", film, 2.0f}, c.skipable, [&] { ++ended; });
        EXPECT_TRUE(v.MyCameraObj->activeSelf());
        w->stepSeconds(0.5f);
        if (c.touchAndSkip) {
            v.OnClickSkipScreen();
            EXPECT_EQ(v.SkipObject->activeSelf(), c.skipable) << "a touch reveals the skip button of a skippable film only";
            if (c.skipable) v.OnClickSkipButton();
        }
        // For a full film this stops at 1.95 s, just before the end, and the 0.1 s below carries
        // it to 2.05 s. A skipped film must have reported already.
        w->stepSeconds(c.endsAfter - 0.5f - 0.05f);
        EXPECT_EQ(ended, c.endsAfter == 0.5f ? 1 : 0);
        w->stepSeconds(0.1f);
        EXPECT_EQ(ended, 1);
        // Carries the skipped film past its 2.0 s mark too, where the length running out must not
        // report a second end.
        w->stepSeconds(2.0f);
        EXPECT_EQ(ended, 1) << "once, whichever came first";
        EXPECT_FALSE(v.MyCameraObj->activeSelf());
    }
}

TEST_F(AdditiveStreet, AMissingFilmIsNamedAndPassedOver) {
    VideoPlayerSystem& v = videoLayer();
    eng::Log::Capture cap;
    int ended = 0;
    // No step follows: the callback has to run before PlayVideo returns, without waiting out the 5
    // s length, so a story that waits for the film is not held up.
    v.PlayVideo({"gone", "story/films/Gone.webm", 5.0f}, false, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(cap.contains("story/films/Gone.webm"));
    EXPECT_FALSE(v.IsActive);
}

} // namespace
