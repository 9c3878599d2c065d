// Owned callbacks at the places where game code hands one to another
// component: a message-box answer and the end of a conversation. An owner
// destroyed before the callback comes (by an earlier callback of the same
// frame, or earlier still) is never called into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/ui/Text.h"
#include "game/ui/MessageBox.h"
#include "tests/game/dialogue/ConversationFixture.h"

namespace dialogue_test {
namespace {

constexpr VisionAlign Right = VisionAlign::Right;
constexpr VisionAlign Left = VisionAlign::Left;

// Something that asks a question or plays a conversation and wants the answer.
struct Asker final : eng::Component {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void answered(bool yes) { journal->push_back(name + (yes ? " yes" : " no")); }
    void ended(bool) { journal->push_back(name + " end"); }
    void onEndEvent() { journal->push_back(name + " end event"); }
};

Asker& asker(eng::testing::HeadlessWorld& w, std::vector<std::string>& journal, const std::string& name) {
    auto& a = w.create(name).addComponent<Asker>();
    a.journal = &journal;
    a.name = name;
    return a;
}

game::MessageBox& messageBox(eng::testing::HeadlessWorld& w) {
    auto& host = w.create("MessageBox");
    auto& box = host.createChild("Box");
    auto& mb = host.addComponent<game::MessageBox>();
    mb.Box = box;
    mb.UpLineText = box.createChild("Up").addComponent<eng::Text>();
    mb.CenterLineText = box.createChild("Center").addComponent<eng::Text>();
    mb.DownLineText = box.createChild("Down").addComponent<eng::Text>();
    mb.OkButtonObj = box.createChild("Ok");
    mb.YesButtonObj = box.createChild("Yes");
    mb.NoButtonObj = box.createChild("No");
    return mb;
}

} // namespace

TEST(OwnedCallbacks, AMessageBoxAnswerNeverReachesADestroyedAsker) {
    struct Case {
        const char* what;
        bool freeFirst; // the asker is freed (a frame ends) before the answer
    };
    for (const Case c : {Case{"destroyed earlier in the frame", false}, Case{"destroyed and freed", true}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        eng::testing::HeadlessWorld w;
        auto& mb = messageBox(w);
        auto& a = asker(w, journal, "a");
        w.step();
        mb.AskMeessage("q", "", eng::bind(a, &Asker::answered));
        eng::Destroy(a.gameObject());
        if (c.freeFirst) w.step();
        mb.OnYesClick();
        EXPECT_TRUE(journal.empty());
        EXPECT_FALSE(mb.IsShowing()) << "the box itself still closes";
    }
}

// The end of a conversation runs the end callback, then the end event, then
// the story's unfreeze, in one go. The callback destroys the owners of the
// other two; neither is called.
TEST_F(ConversationTest, TheEndCallbackDestroysTheOwnersOfTheLaterOnes) {
    std::vector<std::string> journal;
    auto& first = asker(world, journal, "first");
    auto& later = asker(world, journal, "later");
    auto& story = world.create("Story");
    ConversationSystem::StoryGameplay.FreezeCharacter.install(story, [&journal] { journal.push_back("freeze"); });
    ConversationSystem::StoryGameplay.UnFreeze.install(story, [&journal] { journal.push_back("unfreeze"); });
    auto sub = system->OnEndConversationEvent.subscribe(eng::bind(later, &Asker::onEndEvent));
    system->PlayConversation(conversation({line(0, Right)}), eng::bindFn(first, [&](bool ok) {
        first.ended(ok);
        eng::Destroy(later.gameObject());
        eng::Destroy(story);
    }));
    EXPECT_TRUE(playThrough());
    world.step(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"freeze", "first end"}));
}

TEST_F(ConversationTest, AConversationEndNeverReachesAnOwnerDestroyedWhileItPlayed) {
    std::vector<std::string> journal;
    auto& a = asker(world, journal, "a");
    system->PlayConversation(conversation({line(0, Right), line(1, Left)}), eng::bind(a, &Asker::ended));
    advance();
    eng::Destroy(a.gameObject());
    EXPECT_TRUE(playThrough());
    world.step(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(system->InConversation());
}

} // namespace dialogue_test
