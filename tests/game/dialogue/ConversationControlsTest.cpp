// Around the panels: the backlog of the last lines, skip through lines read
// before (and never through a new one), auto-advance, and both settings kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/dialogue/ConversationBacklog.h"
#include "tests/game/dialogue/ConversationFixture.h"

namespace dialogue_test {
namespace {

std::shared_ptr<const ConversationData> threeLines(const std::string& source) {
    ConversationData d;
    d.Source = source;
    auto named = std::make_shared<ConversationAvatarTemplate>(*member("Seller"));
    named->DisplayName = "حمید";
    d.Avatars = {named, member("Other")};
    d.Dialogues = {line(0, VisionAlign::Right, "یک"), line(1, VisionAlign::Left, "دو"), line(0, VisionAlign::Right, "سه")};
    return std::make_shared<const ConversationData>(std::move(d));
}

class Controls : public ConversationTest {
protected:
    void SetUp() override {
        eng::PlayerPrefs::DeleteAll();
        ConversationTest::SetUp();
    }
    void TearDown() override {
        ConversationSystem::SetSkip(false);
        ConversationSystem::SetAutoSpeed(0);
        ConversationTest::TearDown();
    }
    void key(const std::string& k) {
        eng::Input::injectKeyDown(k);
        eng::Input::injectKeyUp(k);
        world.step();
    }
};

TEST_F(Controls, TheBacklogHoldsTheLastLinesWithTheirSpeakerAndTheConversationWaitsWhileItIsOpen) {
    ASSERT_TRUE(system->Backlog);
    game::Conversation::ConversationBacklog& log = *system->Backlog;
    log.Clear();
    system->PlayConversation(threeLines("conversations/Backlog"));
    advance();
    ASSERT_TRUE(waitForLine());
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].Speaker, "حمید");
    EXPECT_EQ(log.Entries()[0].Text, "یک");
    EXPECT_EQ(log.Entries()[1].Speaker, "") << "a speaker without a name";

    for (const char* opener : {"l", "WheelUp"}) {
        SCOPED_TRACE(opener);
        key(opener);
        ASSERT_TRUE(log.IsOpen());
        touch(); // a touch on the page does not move the conversation on
        world.stepSeconds(0.3f);
        EXPECT_EQ(system->CurrentLine(), 1);
        key("Escape");
        EXPECT_FALSE(log.IsOpen());
    }
    touch();
    ASSERT_TRUE(waitForLine());
    EXPECT_EQ(system->CurrentLine(), 2);
    ASSERT_TRUE(playThrough());
    EXPECT_FALSE(log.IsOpen());
}

TEST_F(Controls, SkipRunsThroughReadLinesOnlyAndAutoMovesOnByItself) {
    // The first time through: read line by line, so all three are read.
    system->PlayConversation(threeLines("conversations/Skip"));
    ASSERT_TRUE(playThrough());
    EXPECT_TRUE(ConversationSystem::WasRead("x/conversations/Skip.json", 2));

    // Skip on: the three read lines go by without a touch.
    system->ToggleSkip();
    EXPECT_TRUE(ConversationSystem::SkipOn());
    system->PlayConversation(threeLines("conversations/Skip"));
    EXPECT_TRUE(world.stepUntil([&] { return !system->InConversation(); }, 600));

    // A new conversation: skip does not pass its first line.
    system->PlayConversation(threeLines("conversations/New"));
    world.stepSeconds(5.0f);
    EXPECT_TRUE(system->InConversation());
    EXPECT_EQ(system->CurrentLine(), 0);
    ASSERT_TRUE(playThrough());

    // Auto: new lines move on by themselves after a pause.
    system->ToggleSkip();
    system->CycleAuto();
    system->CycleAuto();
    system->CycleAuto(); // fast
    EXPECT_EQ(ConversationSystem::AutoSpeed(), 3);
    system->PlayConversation(threeLines("conversations/Auto"));
    ASSERT_TRUE(waitForLine());
    world.stepSeconds(0.3f);
    EXPECT_EQ(system->CurrentLine(), 0) << "not before its pause";
    EXPECT_TRUE(world.stepUntil([&] { return !system->InConversation(); }, 600));
    system->CycleAuto();
    EXPECT_EQ(ConversationSystem::AutoSpeed(), 0) << "fast, then off";
}

} // namespace
} // namespace dialogue_test
