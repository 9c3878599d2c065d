/*
 * Tests the message box, the black page fade, the main music and the voice queue in headless
 * worlds that advance only when stepped. Each group has a fixture that builds the objects and
 * links them by hand; a test then calls the component, steps the world and looks at active flags,
 * volumes, playing clips or callback counts. Callbacks may arrive inside the call itself or some
 * steps later, and many checks are about exactly that difference.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AudioManager.h"
#include "game/ui/BlackPage.h"
#include "game/ui/MainMusic.h"
#include "game/ui/MessageBox.h"

using namespace game;
using eng::testing::HeadlessWorld;

// ---------------------------------------------------------------- message box

namespace {
// Builds a closed message box with its texts and buttons, plus a MainMusic whose click source the
// box plays. With stepOnce false the world is not stepped, so a test can use the box before it has
// started.
struct BoxFixture {
    HeadlessWorld w;
    MessageBox* mb = nullptr;
    eng::AudioSource* click = nullptr;
    explicit BoxFixture(bool stepOnce = true) {
        auto& musicObj = w.create("Music");
        auto& music = musicObj.addComponent<MainMusic>();
        click = &musicObj.createChild("Click").addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/click.wav", 0.06));
        music.ClickAudioSource = *click;
        auto& host = w.create("MessageBox");
        auto& box = host.createChild("Box");
        mb = &host.addComponent<MessageBox>();
        mb->Box = box;
        mb->UpLineText = box.createChild("Up").addComponent<eng::Text>();
        mb->CenterLineText = box.createChild("Center").addComponent<eng::Text>();
        mb->DownLineText = box.createChild("Down").addComponent<eng::Text>();
        mb->OkButtonObj = box.createChild("Ok");
        mb->YesButtonObj = box.createChild("Yes");
        mb->NoButtonObj = box.createChild("No");
        box.setActive(false); // as the Core scene builds it
        if (stepOnce) w.step();
    }
    bool shown(const eng::Ref<eng::GameObject>& g) const { return g->activeSelf(); }
};
} // namespace

TEST(MessageBoxTest, AMessageOpenedBeforeTheBoxStartedStaysOpen) {
    BoxFixture f(false);
    EXPECT_FALSE(f.mb->IsShowing());
    f.mb->ShowMessage("first", "", nullptr);
    f.w.step();
    EXPECT_TRUE(f.mb->IsShowing()) << "starting must not hide a message opened in the frame the box was made";
}

TEST(MessageBoxTest, LinesAndButtonsByKind) {
    BoxFixture f;
    struct Case {
        bool ask;
        std::string l1, l2;
        std::string up, center, down;
    };
    // A lone line goes to the center and leaves the outer two empty; two lines go up and down and
    // leave the center empty. The kinds alternate on one box, so text and buttons from the
    // previous case must be replaced.
    const Case cases[] = {
        {true, "question", "", "", "question", ""},
        {true, "one", "two", "one", "", "two"},
        {false, "notice", "", "", "notice", ""},
        {false, "a", "b", "a", "", "b"},
    };
    for (const auto& c : cases) {
        if (c.ask) {
            f.mb->AskMeessage(c.l1, c.l2, nullptr);
        } else {
            f.mb->ShowMessage(c.l1, c.l2, nullptr);
        }
        EXPECT_TRUE(f.mb->IsShowing());
        EXPECT_EQ(f.mb->UpLineText->text(), c.up);
        EXPECT_EQ(f.mb->CenterLineText->text(), c.center);
        EXPECT_EQ(f.mb->DownLineText->text(), c.down);
        EXPECT_EQ(f.shown(f.mb->OkButtonObj), !c.ask);
        EXPECT_EQ(f.shown(f.mb->YesButtonObj), c.ask);
        EXPECT_EQ(f.shown(f.mb->NoButtonObj), c.ask);
    }
}

TEST(MessageBoxTest, AnswersReachTheCallbacksWhichStayStored) {
    BoxFixture f;
    std::vector<int> answers;
    // The answer arrives as a bool, so Yes adds 1. The later No click, on a box already closed,
    // adds 0 through the same stored callback.
    f.mb->AskMeessage("q", "", [&](bool yes) { answers.push_back(yes ? 1 : 0); });
    f.mb->OnYesClick();
    EXPECT_FALSE(f.mb->IsShowing());
    f.mb->OnNoClick(); // the stored callback is still there
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));

    int oks = 0;
    f.mb->ShowMessage("n", "", nullptr);
    f.mb->OnOkClick(); // no callback: closes silently
    EXPECT_FALSE(f.mb->IsShowing());
    f.mb->ShowMessage("n", "", [&] { ++oks; });
    f.mb->OnOkClick();
    EXPECT_EQ(oks, 1);
}

TEST(MessageBoxTest, ACallbackMayOpenTheBoxAgain) {
    BoxFixture f;
    // This works only if the box closes before it runs the callback; closing afterwards would hide
    // the second message again.
    f.mb->AskMeessage("first", "", [&](bool) { f.mb->ShowMessage("second", "", nullptr); });
    f.mb->OnYesClick();
    EXPECT_TRUE(f.mb->IsShowing());
    EXPECT_EQ(f.mb->CenterLineText->text(), "second");
}

TEST(MessageBoxTest, ClicksSoundOnOpenAndOnEveryButton) {
    BoxFixture f;
    f.mb->ShowMessage("n", "", nullptr);
    EXPECT_TRUE(f.click->isPlaying());
    // Ten steps outlast the 0.06 s clip, so the sound heard after OnOkClick must be a new one and
    // not the tail of the opening click.
    f.w.step(10);
    EXPECT_FALSE(f.click->isPlaying());
    f.mb->OnOkClick();
    EXPECT_TRUE(f.click->isPlaying());
}

// ---------------------------------------------------------------- black page

namespace {
// Builds a page over an inactive, transparent overlay with an Animator. The argument selects one
// of three set-ups: JSON text parsed on the spot, a path that is expected not to load, or the real
// controller.
struct PageFixture {
    HeadlessWorld w;
    BlackPage* page = nullptr;
    eng::Image* overlayImage = nullptr;
    // `controller`: a resource path, or JSON text of a controller made for the case.
    explicit PageFixture(const std::string& controller = "anim/game/BlackPage") {
        auto& host = w.create("BlackPage");
        page = &host.addComponent<BlackPage>();
        auto& overlay = host.createChild("Overlay");
        overlayImage = &overlay.addComponent<eng::Image>();
        overlayImage->setAlpha(0.0f);
        auto& anim = overlay.addComponent<eng::Animator>();
        // Text that starts with a brace is taken as JSON and anything else as a path. The string
        // must not be empty, since front() needs a character.
        if (controller.front() == '{') {
            auto r = eng::AnimatorControllerLoader::parseText(controller, "case.json");
            EXPECT_TRUE(r.ok());
            if (r.value) anim.setController(std::make_shared<const eng::AnimatorController>(std::move(*r.value)));
        } else if (controller != "anim/game/BlackPage") {
            EXPECT_FALSE(anim.setController(controller));
        } else {
            EXPECT_TRUE(anim.setController(controller));
        }
        // Unscaled time lets the fade advance with the time scale at zero, which the paused-game
        // test depends on.
        anim.setUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
        overlay.addComponent<BlackPageAnimatorHandler>().BlackParent = *page;
        page->MyAnimator = anim;
        page->BlackObject = overlay;
        overlay.setActive(false);
        w.step();
    }
};
} // namespace

TEST(BlackPageTest, ShowCoversThenCallsBackAndHideUncovers) {
    PageFixture f;
    EXPECT_FALSE(f.page->IsBlack());
    int shown = 0, hidden = 0;
    f.page->Show([&] { ++shown; }, true);
    EXPECT_TRUE(f.page->IsBlack());
    EXPECT_TRUE(f.page->BlackObject->activeSelf());
    ASSERT_TRUE(f.w.stepUntil([&] { return shown == 1; }, 120));
    EXPECT_FLOAT_EQ(f.overlayImage->alpha(), 1.0f) << "the callback comes when the screen is black";
    // The extra steps run on after the fade has ended, to show that the callback does not come a
    // second time.
    f.w.step(30);
    EXPECT_EQ(shown, 1);
    // The check inside the callback pins the order on hiding: the callback runs first, while the
    // overlay is still active, and only then is the overlay switched off.
    f.page->Hide([&] {
        ++hidden;
        EXPECT_TRUE(f.page->BlackObject->activeSelf()) << "the overlay goes off after the callback";
    });
    EXPECT_FALSE(f.page->IsBlack());
    ASSERT_TRUE(f.w.stepUntil([&] { return hidden == 1; }, 120));
    EXPECT_FALSE(f.page->BlackObject->activeSelf());
}

TEST(BlackPageTest, ShowWhileAlreadyBlackCallsBackAtOnce) {
    PageFixture f;
    bool first = false;
    f.page->Show([&] { first = true; });
    ASSERT_TRUE(f.w.stepUntil([&] { return first; }, 120));
    f.w.step(10);
    int second = 0;
    f.page->Show([&] { ++second; });
    // No step lies between Show and this check, so the callback has to run inside the call itself.
    EXPECT_EQ(second, 1) << "no fade is left to wait for";
    f.w.step(60);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(f.page->IsBlack());
}

TEST(BlackPageTest, FadesRunWhileTheGameIsPaused) {
    PageFixture f;
    eng::Time::setTimeScale(0.0f);
    bool done = false;
    f.page->Show([&] { done = true; });
    EXPECT_TRUE(f.w.stepUntil([&] { return done; }, 120));
}

TEST(BlackPageTest, ShowFromTheHideCallbackKeepsTheOverlayUp) {
    PageFixture f;
    bool black = false;
    f.page->Show([&] { black = true; });
    ASSERT_TRUE(f.w.stepUntil([&] { return black; }, 120));
    // Cleared so that the next wait can end only through the Show made inside the Hide callback.
    black = false;
    // The overlay normally goes off right after this callback. A Show made in it has to prevent
    // that, or the new fade would run on an inactive object.
    f.page->Hide([&] { f.page->Show([&] { black = true; }); });
    ASSERT_TRUE(f.w.stepUntil([&] { return black; }, 240));
    EXPECT_TRUE(f.page->BlackObject->activeSelf());
    EXPECT_TRUE(f.page->IsBlack());
}

TEST(BlackPageTest, AFadeThatCannotEndCountsAsDoneAndSaysWhy) {
    struct Case {
        const char* name;
        std::string controller;
        bool atOnce; // else after the time-out
        std::string logMentions;
    };
    // The first two cases can be settled at once: there is no controller, or no state calls the
    // end event. In the third FadeIn has the event, but no transition leads out of Clear, so only
    // the time-out can end the wait.
    const Case cases[] = {
        {"no controller", "anim/game/NoSuchFade", true, "fade: the animator has no controller (it did not load); the fade counts as done at once"},
        {"no end events",
         R"({ "parameters": [ { "name": "Show", "type": "bool" } ], "states": [ { "name": "Clear", "length": 0 },
              { "name": "FadeIn", "length": 0.3 } ],
              "transitions": [ { "from": "Clear", "to": "FadeIn", "conditions": [ { "parameter": "Show", "equals": true } ] },
                               { "from": "FadeIn", "to": "Clear", "conditions": [ { "parameter": "Show", "equals": false } ] } ] })",
         true, "case.json: no state calls 'OnShowAnimationEnd'; the fade counts as done at once"},
        {"an end event that is never reached",
         R"({ "parameters": [ { "name": "Show", "type": "bool" } ], "states": [ { "name": "Clear", "length": 0 },
              { "name": "FadeIn", "length": 0.3, "events": [ { "time": 0.3, "call": "OnShowAnimationEnd" } ] },
              { "name": "FadeOut", "length": 0.3, "events": [ { "time": 0.3, "call": "OnHideAnimationEnd" } ] } ] })",
         false, "fade: 'OnShowAnimationEnd' did not come within 5 s; the fade counts as done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened before the fixture, so messages logged while the controller is being set up are
        // captured too.
        eng::Log::Capture log;
        PageFixture f(c.controller);
        int shown = 0, hidden = 0;
        f.page->Show([&] { ++shown; });
        EXPECT_EQ(shown, c.atOnce ? 1 : 0);
        if (!c.atOnce) {
            // With the 5 s time-out at 60 steps a second this is 295 steps, just short of the
            // limit. The next wait allows 30 more, so the callback must come by step 325.
            f.w.step(static_cast<int>(BlackPage::kEndTimeout * 60) - 5);
            EXPECT_EQ(shown, 0) << "a slow fade is waited for";
            EXPECT_TRUE(f.w.stepUntil([&] { return shown == 1; }, 30));
        }
        EXPECT_TRUE(log.contains(c.logMentions)) << c.logMentions;
        f.page->Hide([&] { ++hidden; });
        EXPECT_TRUE(f.w.stepUntil([&] { return hidden == 1; }, static_cast<int>(BlackPage::kEndTimeout * 60) + 30));
        EXPECT_FALSE(f.page->BlackObject->activeSelf()) << "the overlay goes off";
        // Two more time-outs pass, so a timer left running after either fade would show up as a
        // second callback.
        f.w.step(static_cast<int>(BlackPage::kEndTimeout * 60) * 2);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(hidden, 1) << "each callback runs once";
    }
}

TEST(BlackPageTest, AFadeThatEndsInTimeLogsNoError) {
    eng::Log::Capture log;
    PageFixture f;
    bool shown = false, hidden = false;
    f.page->Show([&] { shown = true; });
    ASSERT_TRUE(f.w.stepUntil([&] { return shown; }, 120));
    f.page->Hide([&] { hidden = true; });
    ASSERT_TRUE(f.w.stepUntil([&] { return hidden; }, 120));
    // Steps well past the time-out, because a timer not cancelled by the end event would log its
    // error only then.
    f.w.step(static_cast<int>(BlackPage::kEndTimeout * 60) * 2);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

// ---------------------------------------------------------------- music

namespace {
// Music source with a 0.1 s step, a peak of 0.8 and a fade of 1 s, so the volume moves by 0.08 a
// step and a full fade takes ten steps.
struct MusicFixture {
    HeadlessWorld w{0.1f};
    MainMusic* music = nullptr;
    eng::AudioSource* src = nullptr;
    MusicFixture() {
        auto& g = w.create("Music");
        src = &g.addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/music_main.wav", 20.0));
        src->setLoop(true);
        music = &g.addComponent<MainMusic>();
        music->MyAudioSource = *src;
        music->MaxVolume = 0.8f;
        music->FadeTime = 1.0f;
        // The fields are authored before creation; run the creation step again as a scene would.
        music->awake();
    }
};
} // namespace

TEST(MainMusicTest, FadesInOutAndNeverRestarts) {
    MusicFixture f;
    EXPECT_FALSE(f.music->IsPlaying());
    EXPECT_FLOAT_EQ(f.src->volume(), 0.0f);
    f.music->Stop(); // silent: nothing
    // Stop on silent music must not begin a fade, so the flag stays false.
    EXPECT_FALSE(f.music->isLerping);
    f.music->Play();
    EXPECT_TRUE(f.music->IsPlaying());
    f.w.step(5);
    // Five steps are half of the fade: 0.5 s of 1 s, times 0.8, gives 0.4.
    EXPECT_NEAR(f.src->volume(), 0.4f, 1e-4);
    const float position = f.src->time();
    f.music->Play(); // again: no restart, a new fade from where it is
    // A full fade needs ten steps at most; the eleventh leaves room for rounding in the summed
    // step times.
    f.w.step(11);
    EXPECT_FLOAT_EQ(f.src->volume(), 0.8f);
    EXPECT_GT(f.src->time(), position);
    f.music->Stop();
    f.w.step(5);
    // Halfway through the fade-out the source still plays. It stops only when the volume has
    // reached zero, which the last lines check.
    EXPECT_TRUE(f.music->IsPlaying());
    f.music->Play(); // a fade-out turns into a fade-in
    f.w.step(12);
    EXPECT_FLOAT_EQ(f.src->volume(), 0.8f);
    f.music->Stop();
    f.w.step(12);
    EXPECT_FALSE(f.music->IsPlaying());
    EXPECT_FLOAT_EQ(f.src->volume(), 0.0f);
}

// ---------------------------------------------------------------- voice queue

namespace {
// One AudioManager and its player in a world of 0.1 s steps, which keeps the waits of several
// seconds short to run.
struct VoiceFixture {
    HeadlessWorld w{0.1f};
    AudioManager* am = nullptr;
    eng::AudioSource* player = nullptr;
    VoiceFixture() {
        auto& g = w.create("Voices");
        player = &g.addComponent<eng::AudioSource>();
        am = &g.addComponent<AudioManager>();
        am->Player = *player;
    }
    // Makes a part with one clip for each length, named by index: "long" with {5.0} gives
    // audio/long0.wav. An empty list makes a part with no clips.
    static AudioManager::AudioPartPtr part(const std::string& name, std::vector<double> lengths, float maxWait = -1.0f) {
        auto p = std::make_shared<AudioManager::AudioPart>();
        p->Name = name;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            p->Clip.push_back(eng::AudioClip::Create("audio/" + name + std::to_string(i) + ".wav", lengths[i]));
        }
        p->MaxWait = maxWait;
        return p;
    }
    // Returns the path of the clip being heard, or "-" for silence, so one string comparison
    // covers both what plays and whether anything does.
    std::string playing() const {
        return player->isPlaying() && player->clip() ? player->clip()->path() : std::string("-");
    }
};
} // namespace

TEST(VoiceQueue, ALateLineIsDroppedAndATimelyOnePlaysNext) {
    struct Case {
        float requestAt;
        bool plays;
    };
    // The long line lasts 5 s and the next one may wait 2 s. Requested at 1 s it would wait 4 s
    // and is dropped; requested at 4 s it waits 1 s and plays.
    for (Case c : {Case{1.0f, false}, Case{4.0f, true}}) {
        VoiceFixture f;
        f.am->Play(VoiceFixture::part("long", {5.0}), false);
        EXPECT_EQ(f.playing(), "audio/long0.wav");
        f.w.stepSeconds(c.requestAt);
        f.am->Play(VoiceFixture::part("next", {1.0}, 2.0f), false);
        EXPECT_EQ(f.playing(), "audio/long0.wav") << "one voice at a time";
        // Brings the total to about 5.15 s in both cases: past the end of the long line, yet well
        // inside the 1 s clip that may follow it.
        f.w.stepSeconds(5.0f - c.requestAt + 0.15f);
        EXPECT_EQ(f.playing(), c.plays ? "audio/next0.wav" : "-") << c.requestAt;
        EXPECT_TRUE(f.am->PlayList.size() <= 1u);
    }
}

TEST(VoiceQueue, InstantInterruptsAndClearsAndEmptyPartsAreSkipped) {
    VoiceFixture f;
    f.am->Play(VoiceFixture::part("a", {5.0}), false);
    f.am->Play(VoiceFixture::part("b", {1.0}), false);
    f.am->Play(VoiceFixture::part("c", {1.0}), true);
    EXPECT_EQ(f.playing(), "audio/c0.wav");
    // The part being played stays in the list, so a size of one means that c is there alone and
    // both a and b were cleared.
    EXPECT_EQ(f.am->PlayList.size(), 1u);
    f.w.stepSeconds(1.2f);
    EXPECT_EQ(f.playing(), "-");
    EXPECT_TRUE(f.am->PlayList.empty());

    // A part without clips has nothing to play, so it must neither stay in the list nor leave the
    // player in a playing state.
    f.am->Play(VoiceFixture::part("empty", {}), false);
    EXPECT_TRUE(f.am->PlayList.empty());
    EXPECT_EQ(f.am->CurrentPlayerState, AudioManager::PlayerState::Stop);
}

TEST(VoiceQueue, SeveralClipsNeverRepeatTheLastOneAndNeverStartWithTheFirst) {
    VoiceFixture f;
    auto p = VoiceFixture::part("multi", {0.2, 0.2, 0.2});
    // Starting from clip 0 makes the first round check that the opening pick is not the first
    // clip. Later rounds compare with the pick before, which leaves two of the three clips to
    // choose from.
    std::string last = "audio/multi0.wav";
    for (int i = 0; i < 30; ++i) {
        f.am->Play(p, true);
        const std::string now = f.playing();
        EXPECT_NE(now, last) << i;
        last = now;
    }
}
