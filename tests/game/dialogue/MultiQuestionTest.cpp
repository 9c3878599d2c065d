// The question player with the question screen as the street authors it and
// the real conversation screen: topics in turn with the real pointer, the
// persisted marks, the "..." button, the freeze held from opening to closing,
// and the content checks of question files.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConversationFixture.h"
#include "scenes/story/StoryQuestionScreen.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/MultiQuestionData.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/dialogue/UI_MultiQuestion_Button.h"
#include "game/frame/UserData.h"
#include "game/story/events/EventManager.h"
#include "game/story/points/InteractivePoint.h"
#include "tests/support/TempDir.h"

namespace {

using dialogue_test::ConversationTest;
using game::Conversation::ConversationSystem;
using game::MultiQuestion::MultiQuestionData;
using game::MultiQuestion::MultiQuestionSystem;
using game::MultiQuestion::UI_MultiQuestion_Button;

// Runs question screens the way a player would: question() builds the data, PlayMultiQuestion or a
// point's job opens the screen, choose() taps a button and playThrough() runs the topic's
// conversation. The fixture collects what comes back, with freezes minus releases in depth, the
// points turned to in lookedAt and the callback's answers in results. Buttons exist only while a
// question is open, so they are fetched again for each check. Used topics are saved under keys
// made from the question's ID, so the tests that play questions take different IDs and reuse one
// only to imitate a restart. The QuestionContent tests need no screen and look at parsing, loading
// and the errors reported.
std::shared_ptr<MultiQuestionData> question(const std::string& id, int topics, bool withClose) {
    auto q = std::make_shared<MultiQuestionData>();
    q->ID = id;
    q->WithCloseQuestions = withClose;
    for (int i = 0; i < topics; ++i) {
        MultiQuestionData::Question t;
        t.QuestionTitleCode = "موضوع " + std::to_string(i);
        t.Data = dialogue_test::conversation({dialogue_test::line(1, game::Conversation::VisionAlign::Left, "جواب " + std::to_string(i))});
        q->Questions.push_back(std::move(t));
    }
    // Called after the topics are added, because a topic's id is made from the question's ID and
    // its position: topic 2 of "Q1" is saved under "Q1-2-Used".
    q->MakeID();
    return q;
}

class Questions : public ConversationTest {
protected:
    void SetUp() override {
        // Comes first, since the rest of the setup already needs the world.
        ConversationTest::SetUp();
        MultiQuestionSystem::CharacterLookAtPoint.reset();
        // A stand-in for the street's freeze stack and its turn to the asker.
        auto& street = world.create("Street");
        ConversationSystem::StoryGameplay.FreezeCharacter.install(street, [this] { ++depth; });
        ConversationSystem::StoryGameplay.UnFreeze.install(street, [this] { --depth; });
        MultiQuestionSystem::CharacterLookAtPoint.install(street, [this](eng::Vec3 p) { lookedAt.push_back(p.x); });
        buildScreen();
    }
    void TearDown() override {
        // The hook is static and its lambda holds this, so it is cleared while the fixture is
        // still alive.
        MultiQuestionSystem::CharacterLookAtPoint.reset();
        ConversationTest::TearDown();
    }
    void buildScreen() {
        // The root's name matters: the tests find and destroy the screen under "Questions". The
        // pointer kept here is valid until that happens, and buildScreen() sets it again for a
        // restart.
        world.instantiate([this](eng::GameObject& g) { questions = &content::story::buildQuestionScreen(g); }, "Questions");
        world.step();
    }

    // Plain pointers to copies that are destroyed when the question closes. Take a new list after
    // a close or a reopening.
    std::vector<UI_MultiQuestion_Button*> buttons() const {
        std::vector<UI_MultiQuestion_Button*> out;
        for (const auto& b : questions->Buttons()) out.push_back(b.get());
        return out;
    }
    std::vector<bool> enabled() const {
        std::vector<bool> out;
        // True only when the button's own flag and the clickable control agree; if either is off,
        // the topic counts as disabled.
        for (auto* b : buttons()) out.push_back(b->IsEnabled && b->MyButton->interactable());
        return out;
    }
    // Waits for the column to stand, then touches a button as a player does.
    void choose(int index) {
        // The buttons start 0.2 s apart, so the last of four starts at 0.6 s, and 1.2 s leaves it
        // as long again to finish appearing.
        world.stepSeconds(1.2f);
        UI_MultiQuestion_Button* b = buttons().at(static_cast<std::size_t>(index));
        // A pointer tap at the button's centre, not a direct call, so a disabled or covered button
        // does not react, just as for a player.
        world.tap(eng::RectTransform::of(b->MyButton->gameObject()).screenRect().center());
    }

    // Freezes minus releases. It should be 1 while a question is open, also between topics, and 0
    // afterwards; a doubled release would make it negative.
    int depth = 0;
    std::vector<float> lookedAt;
    MultiQuestionSystem* questions = nullptr;
    std::vector<bool> results;
    std::function<void(bool)> record() {
        return [this](bool all) { results.push_back(all); };
    }
};

} // namespace

TEST_F(Questions, ThreeTopicsInTurnEachDisabledAfterUseThenItClosesAndARestartKeepsThemDisabled) {
    auto q = question("Q1", 3, false);
    questions->PlayMultiQuestion(q, eng::Vec3{7.5f, 0, 0}, record());
    EXPECT_EQ(lookedAt, (std::vector<float>{7.5f})) << "the character turns to the asker";
    EXPECT_EQ(depth, 1) << "frozen while the question is open";
    ASSERT_TRUE(questions->ScreenObj->activeSelf());
    ASSERT_EQ(buttons().size(), 3u);

    // The order 1, 0, 2 shows that topics need not be taken from the top. It also makes topic 2
    // the last one, after which the screen closes itself; that is why the checks on an open screen
    // below leave it out.
    for (int topic : {1, 0, 2}) {
        choose(topic);
        ASSERT_TRUE(system->InConversation()) << "topic " << topic << " plays its conversation";
        ASSERT_TRUE(playThrough());
        world.step(2);
        EXPECT_TRUE(q->Questions[static_cast<std::size_t>(topic)].Used());
        if (topic != 2) {
            ASSERT_TRUE(questions->IsOpen());
            EXPECT_EQ(depth, 1) << "still frozen between topics";
            // The marks add up: after topic 1 just the middle button is off, and after topic 0 the
            // first two are.
            const std::vector<bool> expected = topic == 1 ? std::vector<bool>{true, false, true} : std::vector<bool>{false, false, true};
            EXPECT_EQ(enabled(), expected);
            // A used topic cannot be chosen again.
            choose(topic);
            world.step(2);
            EXPECT_FALSE(system->InConversation());
        }
    }
    EXPECT_FALSE(questions->IsOpen()) << "closes by itself after the last topic";
    EXPECT_FALSE(questions->ScreenObj->activeSelf());
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(depth, 0) << "released once";
    world.step(2);
    EXPECT_TRUE(buttons().empty());
    EXPECT_EQ(world.engine().activeScene()->findRoot("Questions")->findChild("QuestionCanvas/Screen/Column")->childCount(), 0u)
        << "the copies are gone";
    EXPECT_TRUE(eng::PlayerPrefs::HasKey(game::UserData::Key("Q1-2-Used")));

    // A restart: a fresh screen and a fresh copy of the question, the same player.
    eng::Destroy(*world.engine().activeScene()->findRoot("Questions"));
    // Lets the old screen go before the new one is built under the same root name.
    world.step(2);
    buildScreen();
    // A new data object with the old ID. Nothing carries over from q in memory, so the disabled
    // buttons must come from the saved marks.
    questions->PlayMultiQuestion(question("Q1", 3, false), record());
    ASSERT_EQ(buttons().size(), 4u) << "with every topic used and no way out, a '...' button is added";
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true}));
    choose(3);
    world.step(2);
    EXPECT_FALSE(questions->IsOpen());
    // The added "..." button reports true, since every topic has been used, unlike the close
    // button of a question with topics still open.
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(depth, 0);
}

TEST_F(Questions, FourButtonsAppearAFifthOfASecondApartAndTheCloseButtonReportsFalse) {
    questions->PlayMultiQuestion(question("Q2", 3, true), record());
    ASSERT_EQ(buttons().size(), 4u);
    EXPECT_EQ(buttons()[3]->MyText->text(), "...");
    // The frame each button starts showing in.
    std::vector<int> startFrame(4, -1);
    // 60 frames are one second, enough for the last button, which is due at frame 36.
    for (int f = 0; f < 60; ++f) {
        for (std::size_t i = 0; i < 4; ++i) {
            // Keeps the first frame in which the button has left "Hidden". It is read before the
            // step, so f equals the number of frames already stepped.
            if (startFrame[i] < 0 && !buttons()[i]->MyAnimator->isInState("Hidden")) startFrame[i] = f;
        }
        world.step();
    }
    // At 0, 0.2, 0.4 and 0.6 s (12 frames apart); a fresh copy's animator starts a frame or two late.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(startFrame[i], 12 * static_cast<int>(i), 2) << "button " << i;
    // The column: each below the one before.
    for (std::size_t i = 1; i < 4; ++i) {
        // Screen y grows downwards, so a larger y means lower in the column.
        EXPECT_GT(eng::RectTransform::of(buttons()[i]->gameObject()).screenRect().y,
                  eng::RectTransform::of(buttons()[i - 1]->gameObject()).screenRect().y);
    }
    eng::Log::Capture cap;
    choose(3);
    EXPECT_TRUE(cap.contains("Start question:3:3"));
    EXPECT_FALSE(questions->IsOpen());
    // False because topics were left unheard when the question was closed.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(depth, 0);
    // Closing does not use up a topic: no mark is saved for the first one.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(game::UserData::Key("Q2-0-Used")));
}

TEST_F(Questions, APlayerIsNeverLeftFrozen) {
    // A conversation refused (another holds the player): the buttons come back instead of leaving nothing to touch.
    questions->PlayMultiQuestion(question("Q3", 2, false), record());
    // Set after the question has opened, so it is the topic's conversation that gets refused and
    // not the question itself.
    system->IsPlaying = true;
    choose(0);
    world.stepSeconds(1.0f);
    EXPECT_TRUE(questions->IsOpen());
    // Topic 0 is still enabled: a refused conversation does not count as having heard the topic.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(buttons()[0]->MyAnimator->isInState("Start")) << "shown again";
    system->IsPlaying = false;

    // A second question while one is open is refused at once.
    std::vector<bool> second;
    questions->PlayMultiQuestion(question("Q4", 1, false), [&](bool all) { second.push_back(all); });
    EXPECT_EQ(second, (std::vector<bool>{false}));
    // Still 1, so the refused question added no freeze of its own and released none belonging to
    // the open one.
    EXPECT_EQ(depth, 1);

    // The screen going away mid-question releases the character.
    eng::Destroy(*world.engine().activeScene()->findRoot("Questions"));
    world.step(2);
    EXPECT_EQ(depth, 0);
}

TEST(QuestionContent, BadFilesGiveLocatedErrorsAndAreNotLoaded) {
    eng::testing::HeadlessWorld w;
    struct Case {
        const char* label;
        const char* json;
        const char* expected; // a piece of the error
    };
    const Case cases[] = {
        {"no topics", R"({"ID": "QA", "Questions": []})", "field 'Questions': has no topics"},
        {"no Questions field", R"({"ID": "QA"})", "Questions"},
        {"topic without a conversation", R"({"ID": "QA", "Questions": [{"QuestionTitleCode": "نان"}]})", "field 'Questions[0].Data': is missing"},
        {"a conversation that does not load", R"({"ID": "QA", "Questions": [{"QuestionTitleCode": "نان", "Data": "conversations/NoSuch"}]})",
         "conversations/NoSuch' could not be loaded"},
        {"empty label", R"({"ID": "QA", "Questions": [{"QuestionTitleCode": "", "Data": "conversations/Tip01"}]})",
         "field 'Questions[0].QuestionTitleCode': must not be empty"},
        {"empty id", R"({"ID": "", "Questions": [{"QuestionTitleCode": "نان", "Data": "conversations/Tip01"}]})", "field 'ID': must not be empty"},
        {"unknown field", R"({"ID": "QA", "Qestions": [], "Questions": [{"QuestionTitleCode": "نان", "Data": "conversations/Tip01"}]})",
         "Qestions"},
    };
    for (const Case& c : cases) {
        // The JSON comes from the string; "q.json" is the name that the error messages are
        // expected to carry.
        auto r = MultiQuestionData::ParseText(c.json, "q.json");
        EXPECT_FALSE(r.ok()) << c.label;
        bool found = false;
        // The file name and the expected piece must stand in one and the same error, so that the
        // message alone tells where to look.
        for (const std::string& e : r.errors) found = found || (e.find("q.json") != std::string::npos && e.find(c.expected) != std::string::npos);
        EXPECT_TRUE(found) << c.label << ": " << (r.errors.empty() ? std::string("no error") : r.errors.front());
    }
    // The counterpart to the bad cases. It uses the same Tip01 conversation as several of them,
    // which shows that those fail for the reason listed and not because the conversation cannot be
    // loaded.
    auto good = MultiQuestionData::ParseText(R"({"ID": "QA", "Questions": [{"QuestionTitleCode": "نان", "Data": "conversations/Tip01"},
        {"QuestionTitleCode": "چای", "Data": "conversations/Tip02"}]})", "q.json");
    ASSERT_TRUE(good.ok());
    // Positions count from 0, so the second topic gets the number 1.
    EXPECT_EQ(good.value->Questions[1].id, "QA-1");
}

TEST(QuestionContent, TwoQuestionFilesWithOneIdAreAnErrorNamingBoth) {
    eng::testing::HeadlessWorld w;
    const std::filesystem::path oldRoot = eng::Resources::root();
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "q");
    std::filesystem::create_directories(dir / "conversations");
    std::filesystem::create_directories(dir / "dialogue/avatars");
    // The temporary root must hold whatever the question refers to, or loading would fail before
    // the ids are compared. The avatar is copied from the real root, the conversation and the two
    // questions are written here.
    dir.write("dialogue/avatars/Seller.json", testsupport::TempDir::readFile(oldRoot / "dialogue/avatars/Seller.json"));
    dir.write("conversations/C.json", R"({"Avatars": ["dialogue/avatars/Seller"], "Dialogues": [{"DialogueID": "سلام", "Vision": "Right"}]})");
    const std::string body = R"({"ID": "Same", "Questions": [{"QuestionTitleCode": "نان", "Data": "conversations/C"}]})";
    dir.write("q/A.json", body);
    dir.write("q/B.json", body);
    eng::Resources::setRoot(dir.path());
    // Both caches are emptied after the root has changed, so nothing loaded from the real one
    // takes part in the test.
    MultiQuestionData::ClearCache();
    game::Conversation::ConversationData::ClearCache();
    eng::Log::Capture cap;
    // The order decides which file is refused: A takes the id first, and B then finds it in use.
    EXPECT_TRUE(MultiQuestionData::Load("q/A"));
    EXPECT_FALSE(MultiQuestionData::Load("q/B"));
    EXPECT_TRUE(cap.contains("'Same' is already the id of"));
    EXPECT_TRUE(cap.contains("A.json"));
    EXPECT_TRUE(cap.contains("B.json"));
    // The root and the caches are shared by all tests. Going back to the old root and emptying
    // both caches keeps the id "Same" and the temporary files out of later ones.
    eng::Resources::setRoot(oldRoot);
    MultiQuestionData::ClearCache();
    game::Conversation::ConversationData::ClearCache();
}

TEST(QuestionContent, TheNeighboursQuestionLoads) {
    eng::testing::HeadlessWorld w;
    // Makes the load read the file again, not return a question kept from an earlier test.
    MultiQuestionData::ClearCache();
    auto q = MultiQuestionData::Load("dialogue/questions/Neighbour");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Questions.size(), 3u);
    EXPECT_TRUE(q->WithCloseQuestions);
    // A topic is of no use without its conversation, so the reference of each one has to have been
    // resolved.
    for (const auto& t : q->Questions) EXPECT_TRUE(t.Data) << t.id;
    MultiQuestionData::ClearCache();
}

// A point's question only counts once a topic has been heard: closing it with
// "..." first leaves the story where it was, and the point waits for a visit.
TEST_F(Questions, APointsQuestionClosedBeforeAnyTopicAnnouncesNothing) {
    auto& streetObj = world.create("StreetEvents");
    auto& events = streetObj.addComponent<game::GameEvents::EventManager>();
    auto& pointObj = world.create("Rezaei");
    auto& point = pointObj.addComponent<game::InteractivePoint>();
    game::InteractivePoint::Job ask;
    ask.Type = game::InteractivePoint::JobType::Question;
    // Two topics and a close button, so the topics are buttons 0 and 1 and "..." is button 2.
    ask.Question = question("QP", 2, true);
    ask.EndTrigger = "Rezaei_Asked";
    point.Jobs = {ask};
    world.step();

    point.DoYourJob(0);
    ASSERT_TRUE(questions->IsOpen());
    choose(2); // "..."
    EXPECT_FALSE(questions->IsOpen());
    EXPECT_FALSE(events.IsExistEvent("Rezaei_Asked"));

    // The same job is run again on the same point: closing without hearing a topic has not used it
    // up.
    point.DoYourJob(0);
    choose(0);
    ASSERT_TRUE(world.stepUntil([&] { return system->InConversation(); }, 120));
    ASSERT_TRUE(playThrough());
    // The buttons are waited for after the conversation, because choose() needs the whole column,
    // the two topics and "...", to be there.
    ASSERT_TRUE(world.stepUntil([&] { return questions->Buttons().size() == 3; }, 120));
    choose(2);
    EXPECT_FALSE(questions->IsOpen());
    // One topic of two was heard and the question was closed early, which is enough for the event.
    // It does not take every topic.
    EXPECT_TRUE(events.IsExistEvent("Rezaei_Asked"));
}
