// The conversation player over the authored screen: which panel shows a line,
// when a panel is reused and when it hides first, how a conversation ends and
// what may happen inside its callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/game/dialogue/ConversationFixture.h"

namespace dialogue_test {
namespace {

// Each test here builds conversation data with line() and conversation(), hands it to
// PlayConversation, and then touches or steps the test world until the state it wants is reached.
// A line's Vision decides whether right() or left() shows it, while CurrentLine and CurrentVision
// tell how far the player has come. The bool given to the callback separates a conversation that
// was played (true) from one that was refused (false). Starting a conversation touches state
// outside the panels, namely the freeze hooks, the car volume and the screen, so several tests
// check that this is back where it was once the conversation is over.
constexpr VisionAlign R = VisionAlign::Right;
constexpr VisionAlign L = VisionAlign::Left;

// Two lines played one after the other. Their Vision values feed the player and also tell the test
// which panel to look at.
struct StepCase {
    const char* name;
    ConversationData::Dialogue first;
    ConversationData::Dialogue second;
    bool swapsInPlace; // same speaker and side: no hide, no show
};

class LineStep : public ConversationTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LineStep, SameSpeakerSameSideSwapsTextOtherwiseHidesFirst) {
    const StepCase& c = GetParam();
    system->PlayConversation(conversation({c.first, c.second}));
    // Found from the same Vision values the player gets. When both lines share a side, the two
    // references name one object, so comparing their addresses further down tells whether the
    // panel changed.
    ConversationVision& firstPanel = c.first.Vision == R ? right() : left();
    ConversationVision& secondPanel = c.second.Vision == R ? right() : left();
    ASSERT_TRUE(waitForLine());
    EXPECT_EQ(system->CurrentVision(), &firstPanel);
    EXPECT_FALSE((c.first.Vision == R ? left() : right()).IsShown()) << "only the line's panel is shown";

    touch();
    if (c.swapsInPlace) {
        EXPECT_EQ(system->CurrentVision(), &firstPanel);
        EXPECT_TRUE(firstPanel.IsShown());
        EXPECT_TRUE(firstPanel.BaseAnimator->isInState("Shown")) << "no hide or show animation";
        EXPECT_TRUE(firstPanel.isTyping) << "the next line types at once";
        EXPECT_EQ(system->CurrentLine(), 1);
    } else {
        EXPECT_TRUE(firstPanel.BaseAnimator->isInState("Hiding"));
        // Both conditions are needed. In OtherSpeakerSameSide the two panels are one object, so
        // the pointer may match while that panel is still hiding; isTyping tells that the second
        // line has really begun.
        ASSERT_TRUE(world.stepUntil([&] { return system->CurrentVision() == &secondPanel && secondPanel.isTyping; }, 120));
        // Skipped when both lines use one panel, because that panel has been shown again for the
        // second line.
        if (&firstPanel != &secondPanel) {
            EXPECT_FALSE(firstPanel.IsShown());
        }
    }
    EXPECT_TRUE(playThrough());
}

// The last argument, true, makes this a line without an avatar. Its ownIndex still counts: after
// line(0, L) the line without(0, L) swaps in place, but after line(1, L) it hides the panel first.
ConversationData::Dialogue without(int ownIndex, VisionAlign side) { return line(ownIndex, side, "بدون چهره", true); }

// The case names become the ends of the test names, so gtest needs them unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Conversation, LineStep,
    ::testing::Values(StepCase{"SameSpeakerSameSide", line(0, R), line(0, R), true},
                      StepCase{"OtherSpeakerSameSide", line(0, R), line(1, R), false},
                      StepCase{"SameSpeakerOtherSide", line(0, R), line(0, L), false},
                      StepCase{"OtherSpeakerOtherSide", line(1, L), line(0, R), false},
                      // A line without a speaker is compared by its own index.
                      StepCase{"WithoutAvatarOwnIndexMatches", line(0, L), without(0, L), true},
                      StepCase{"WithoutAvatarOwnIndexDiffers", line(1, L), without(0, L), false}),
    [](const auto& p) { return std::string(p.param.name); });

// The pair of lines is the one from WithoutAvatarOwnIndexDiffers, so the left panel hides and
// shows again between them. The pointer kept across that change shows that the panel neither turns
// to avatar 0, the line's own index, nor gets a new copy of speaker 1.
TEST_F(ConversationTest, LineWithoutAvatarKeepsThePreviousSpeakerAndTakesItsOwnColour) {
    auto second = without(0, L);
    // Unlike the speaker's colour set below, so the last check can tell which of the two was used.
    second.TextColor = eng::Color(0.2f, 0.9f, 0.3f, 1.0f);
    // Copied out of the shared pointer so that the cast can be edited before the player sees it.
    ConversationData d = *conversation({line(1, L), second});
    d.Avatars[1] = member("Speaker1", eng::Color(1.0f, 0.8f, 0.1f, 1.0f));
    system->PlayConversation(std::make_shared<const ConversationData>(d));
    ASSERT_TRUE(waitForLine());
    ConversationAvatar* speaker = left()._currentAvatar.get();
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->CharacterName, "Speaker1");
    EXPECT_EQ(left().MyText->color(), eng::Color(1.0f, 0.8f, 0.1f, 1.0f)) << "a speaker's own colour";
    touch();
    ASSERT_TRUE(waitForLine());
    EXPECT_EQ(left()._currentAvatar.get(), speaker) << "handed the previous speaker again";
    EXPECT_EQ(left().MyText->color(), second.TextColor);
}

// All four reports go into one list, so the test fixes their exact sequence and not just that each
// one came.
TEST_F(ConversationTest, EndCallsBackOnceAfterTheScreenIsHiddenThenRaisesTheEventThenUnfreezes) {
    std::vector<std::string> order;
    auto& story = world.create("Story"); // the street's gameplay
    ConversationSystem::StoryGameplay.FreezeCharacter.install(story, [&] { order.push_back("freeze"); });
    ConversationSystem::StoryGameplay.UnFreeze.install(story, [&] { order.push_back("unfreeze"); });
    auto sub = system->OnEndConversationEvent.subscribe([&] { order.push_back("end event"); });
    int calls = 0;
    system->PlayConversation(conversation({line(0, R), line(1, L)}), [&](bool ok) {
        ++calls;
        EXPECT_TRUE(ok);
        EXPECT_FALSE(screenShown()) << "the screen is hidden before the callback";
        // The cast and the car volume are already reset when the callback runs, which leaves the
        // system ready for a callback that starts another conversation.
        EXPECT_TRUE(system->CurrentAvatars().empty());
        EXPECT_FLOAT_EQ(carsDb(), 0.0f);
        order.push_back("callback");
    });
    EXPECT_TRUE(screenShown());
    ASSERT_EQ(system->CurrentAvatars().size(), 2u);
    // The refs are copied because the system empties its own list at the end. A ref tests false
    // once its avatar is destroyed, so holding one does not keep the avatar alive.
    std::vector<eng::Ref<ConversationAvatar>> copies = system->CurrentAvatars();
    EXPECT_TRUE(playThrough());
    // Extra frames in which a second callback or a late event would show up in calls or order.
    world.step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"freeze", "callback", "end event", "unfreeze"}));
    for (const auto& c : copies) EXPECT_FALSE(c) << "the avatar copies are destroyed";
    EXPECT_FALSE(right().IsShown());
    EXPECT_FALSE(left().IsShown());
}

// The freeze is counted, not flagged, because the two conversations overlap. The first start makes
// depth 1, the start inside the callback makes it 2, the first one's release brings it back to 1,
// and the end of the second brings it to 0.
TEST_F(ConversationTest, ACallbackMayStartTheNextConversationWhichStaysFrozenUntilItEnds) {
    int depth = 0;
    auto& story = world.create("Story"); // the street's gameplay
    ConversationSystem::StoryGameplay.FreezeCharacter.install(story, [&] { ++depth; });
    ConversationSystem::StoryGameplay.UnFreeze.install(story, [&] { --depth; });
    auto second = conversation({line(0, R, "دومی"), line(1, L, "آخری")});
    bool secondEnded = false;
    int firstCalls = 0;
    system->PlayConversation(conversation({line(0, R, "اولی")}), [&](bool ok) {
        ++firstCalls;
        EXPECT_TRUE(ok);
        // Its first line goes to the very panel whose hide is reporting right now.
        system->PlayConversation(second, [&](bool ok2) {
            EXPECT_TRUE(ok2);
            secondEnded = true;
        });
    });
    advance();
    // The nested PlayConversation runs inside the callback that raises firstCalls, so the checks
    // after this wait already see the second conversation.
    ASSERT_TRUE(world.stepUntil([&] { return firstCalls == 1; }, 120));
    EXPECT_TRUE(system->InConversation());
    EXPECT_TRUE(screenShown());
    EXPECT_EQ(depth, 1) << "the first one's release leaves the second one's freeze";
    ASSERT_TRUE(waitForLine());
    EXPECT_EQ(system->CurrentVision(), &right());
    // Compared in shaped form, since the panel holds Persian text as it is displayed and not as it
    // was written in the data.
    EXPECT_EQ(right().MyText->text(), content::ui::fa("دومی")) << "the second conversation's line is on screen";
    EXPECT_EQ(system->CurrentAvatars().size(), 2u);
    EXPECT_TRUE(playThrough());
    EXPECT_TRUE(secondEnded);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(screenShown());
}

// Covers two ways to be refused: the IsPlaying flag is set with no conversation behind it, and a
// real conversation is still running.
TEST_F(ConversationTest, RefusedStartsChangeNothingAndAnswerFalse) {
    int depth = 0;
    auto& story = world.create("Story"); // the street's gameplay
    ConversationSystem::StoryGameplay.FreezeCharacter.install(story, [&] { ++depth; });
    ConversationSystem::StoryGameplay.UnFreeze.install(story, [&] { --depth; });

    system->IsPlaying = true;
    std::vector<bool> answers;
    system->PlayConversation(conversation({line(0, R)}), [&](bool ok) { answers.push_back(ok); });
    // No frame is stepped before this check, so the refusal has to be answered inside the
    // PlayConversation call itself.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(screenShown());
    EXPECT_EQ(depth, 0);
    EXPECT_FLOAT_EQ(carsDb(), 0.0f);
    // Must be cleared here, or the next start would be refused as well.
    system->IsPlaying = false;

    // While one plays, another is refused and the first still ends with its own callback.
    bool firstEnded = false;
    system->PlayConversation(conversation({line(0, R)}), [&](bool ok) { firstEnded = ok; });
    {
        eng::Log::Capture log;
        system->PlayConversation(conversation({line(1, L)}), [&](bool ok) { answers.push_back(ok); });
    }
    // One false from each refusal. firstEnded takes the value of ok, so it turns true only if the
    // running conversation kept its own callback and ended normally.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(playThrough());
    EXPECT_TRUE(firstEnded);
    EXPECT_EQ(depth, 0);
}

// With no lines there is nothing to wait for, so the start event, the callback and the hiding are
// all over when PlayConversation returns. The checks therefore follow without a step.
TEST_F(ConversationTest, ANoLineConversationShowsAndHidesInTheSameCall) {
    bool shownDuringCall = false;
    auto sub = system->OnStartConversationEvent.subscribe([&](const std::vector<std::string>&) { shownDuringCall = true; });
    std::vector<bool> answers;
    system->PlayConversation(conversation({}), [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(shownDuringCall);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(screenShown());
    EXPECT_FALSE(system->InConversation());
}

TEST_F(ConversationTest, StartEventNamesTheCastInOrder) {
    std::vector<std::string> names;
    auto sub = system->OnStartConversationEvent.subscribe([&](const std::vector<std::string>& n) { names = n; });
    // One line by speaker 0 with a cast of three: the event names the whole cast, including those
    // who never speak.
    system->PlayConversation(conversation({line(0, R)}, 3));
    EXPECT_EQ(names, (std::vector<std::string>{"Speaker0", "Speaker1", "Speaker2"}));
    EXPECT_TRUE(playThrough());
}

TEST_F(ConversationTest, CarsAreMutedForTheConversationOnly) {
    EXPECT_FLOAT_EQ(carsDb(), 0.0f);
    system->PlayConversation(conversation({line(0, R)}));
    // Read right after the start without stepping, so the mute takes effect in the call and not by
    // a fade. At -80 dB the amplitude is one ten-thousandth.
    EXPECT_FLOAT_EQ(carsDb(), -80.0f);
    EXPECT_TRUE(playThrough());
    EXPECT_FLOAT_EQ(carsDb(), 0.0f);
}

// The conversation starts with the flag off and is ended by the same key once the flag is on, so
// the flag has to be looked up after the start.
TEST_F(ConversationTest, ZEndsAtOnceInDevelopmentBuildsOnly) {
    int calls = 0;
    auto data = conversation({line(0, R), line(1, L)});

    eng::Application::setDevelopmentBuild(false);
    system->PlayConversation(data, [&](bool) { ++calls; });
    ASSERT_TRUE(waitForLine());
    world.pressKey("z");
    EXPECT_TRUE(system->InConversation()) << "no shortcut outside development builds";
    EXPECT_EQ(calls, 0);

    eng::Application::setDevelopmentBuild(true);
    world.pressKey("z");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(system->InConversation());
    EXPECT_FALSE(screenShown());
    EXPECT_FALSE(right().IsShown());
    // Nothing reports in late, and neither touches nor the key do anything now.
    world.stepSeconds(1.0f);
    touch();
    world.pressKey("z");
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(carsDb(), 0.0f);
    // The flag belongs to the application and outlives the test. The one ASSERT above comes before
    // the flag is turned on, so an early exit cannot leave it set.
    eng::Application::setDevelopmentBuild(false);
}

TEST_F(ConversationTest, TouchesWithoutAConversationDoNothing) {
    bool ended = false;
    system->PlayConversation(conversation({line(0, R)}), [&](bool) { ended = true; });
    EXPECT_TRUE(playThrough());
    ASSERT_TRUE(ended);
    // Cleared after the normal end, so a callback run once more by the touches below would be
    // noticed.
    ended = false;
    for (int i = 0; i < 3; ++i) touch();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(screenShown());
}

TEST_F(ConversationTest, StartSoundHoldsTheFirstLineForItsLength) {
    ConversationData d = *conversation({line(0, R)});
    d.IsStartWithCustomSound = true;
    d.StartSound = std::make_shared<const eng::AudioClip>("audio/click.wav", 1.0);
    system->PlayConversation(std::make_shared<const ConversationData>(d));
    // 0.9 s of the clip's 1.0 s: the screen is already up but neither panel may be.
    world.stepSeconds(0.9f);
    EXPECT_TRUE(screenShown());
    EXPECT_FALSE(right().IsShown());
    EXPECT_FALSE(left().IsShown());
    touch(); // touches do nothing while the sound plays
    // 30 frames are half a second, so the panel has to appear by about 1.4 s after the start.
    EXPECT_TRUE(world.stepUntil([&] { return right().IsShown(); }, 30));
    EXPECT_TRUE(playThrough());
}

TEST_F(ConversationTest, ASpeakerOutsideTheCastInDataBuiltInCodeIsReportedNotFollowed) {
    eng::Log::Capture log;
    bool ended = false;
    system->PlayConversation(conversation({line(0, R), line(7, R)}), [&](bool ok) { ended = ok; });
    EXPECT_TRUE(playThrough());
    EXPECT_TRUE(ended);
    bool reported = false;
    // Level and text must match in the same entry; an unrelated error or a milder message does not
    // count.
    for (const auto& l : log.lines()) reported = reported || (l.level == eng::LogLevel::Error && l.text.find("outside the cast") != std::string::npos);
    EXPECT_TRUE(reported);
}

TEST_F(ConversationTest, ATouchOnAPageAboveTheConversationDoesNotAdvanceIt) {
    // A page drawn above the conversation (as the message box is) where the player touches.
    auto& over = content::ui::makeCanvasRoot(*world.engine().activeScene(), "Over", content::kConversationSortingOrder + 10);
    // On a 1280 by 720 screen the anchor is at 640, 360. Raised by 60, the box covers x 440 to 840
    // and y 200 to 400, counted downwards, so the tap at 640, 300 hits its centre and the one at
    // 640, 650 misses it.
    auto& box = content::ui::makeRect(over, "Box", {0.5f, 0.5f}, {0, 60}, {400, 200});
    content::ui::addPanel(box, eng::Color::white(), 0);
    world.step();
    system->PlayConversation(conversation({line(0, R), line(1, L)}), nullptr);
    ASSERT_TRUE(waitForLine());
    const int first = system->CurrentLine();
    world.tap({640.0f, 300.0f}); // on the box
    world.step(5);
    EXPECT_EQ(system->CurrentLine(), first) << "the touch was the message box's";
    world.tap({640.0f, 650.0f}); // below it, on the conversation
    world.step(5);
    EXPECT_EQ(system->CurrentLine(), first + 1);
}

} // namespace
} // namespace dialogue_test
