// The player hears once when their progress is not being kept, in the message
// box, without pushing aside a question already on it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Text.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/frame/StoreNotice.h"
#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"
#include "game/ui/MessageBox.h"

using namespace game;
using eng::PrefsStatus;

namespace {

// Builds a message box by hand with the parts it needs. The notice under test lives as long as one
// test and remembers between polls what it has told.
class StoreNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& g = w.create("MessageBox");
        box = &g.addComponent<MessageBox>();
        box->Box = g.createChild("Box");
        box->UpLineText = box->Box->createChild("Up").addComponent<eng::Text>();
        box->CenterLineText = box->Box->createChild("Center").addComponent<eng::Text>();
        box->DownLineText = box->Box->createChild("Down").addComponent<eng::Text>();
        box->OkButtonObj = box->Box->createChild("Ok");
        box->YesButtonObj = box->Box->createChild("Yes");
        box->NoButtonObj = box->Box->createChild("No");
        box->Box->setActive(false); // built hidden, as the scene builds it
        w.step();
    }
    // Joins the upper and lower lines so that one comparison covers both. A hidden box reads as
    // empty even if its texts are still set.
    std::string shown() const { return box->IsShowing() ? box->UpLineText->text() + "|" + box->DownLineText->text() : ""; }

    eng::testing::HeadlessWorld w;
    MessageBox* box = nullptr;
    StoreNotice notice;
};

const std::string memoryOnly = std::string(StoreNotice::MemoryOnlyLine1) + "|" + StoreNotice::MemoryOnlyLine2;
const std::string notSaving = std::string(StoreNotice::NotSavingLine1) + "|" + StoreNotice::NotSavingLine2;

// One notice object goes through all the steps in order, so each step depends on what the earlier
// ones told. A return to saving does not make the notice ready to speak again.
TEST_F(StoreNoticeTest, EachNoticeIsShownOnceAndWaitsForTheBoxToBeFree) {
    struct Step {
        const char* what;
        PrefsStatus status;
        std::string expect; // what the box shows after the poll ("" hidden)
    };
    const Step steps[] = {
        {"saving: nothing to say", PrefsStatus::Saving, ""},
        {"writes refused", PrefsStatus::NotSavingNow, notSaving},
        {"still refused: not again", PrefsStatus::NotSavingNow, ""},
        {"saving again", PrefsStatus::Saving, ""},
        {"refused once more: still not again", PrefsStatus::NotSavingNow, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        notice.Poll(s.status, box);
        EXPECT_EQ(shown(), s.expect);
        // Closes the box after each step; otherwise the text of this step would still be showing
        // in the next, where nothing is expected.
        if (box->IsShowing()) box->OnOkClick();
    }
}

TEST_F(StoreNoticeTest, AStoreInMemoryFromTheStartIsToldOnceWithoutTakingAQuestionsPlace) {
    box->AskMeessage("q1", "q2", nullptr);
    notice.Poll(PrefsStatus::MemoryOnly, box);
    // The question keeps its place. The poll that found the box taken does not count as told, so a
    // later one can still speak.
    EXPECT_EQ(shown(), "q1|q2");
    // Answering the question frees the box, and the next poll uses it.
    box->OnYesClick();
    notice.Poll(PrefsStatus::MemoryOnly, box);
    EXPECT_EQ(shown(), memoryOnly);
    box->OnOkClick();
    notice.Poll(PrefsStatus::MemoryOnly, box);
    EXPECT_EQ(shown(), "");
    notice.Poll(PrefsStatus::MemoryOnly, nullptr); // no box (yet): nothing, no crash
}

// The persistent root asks the store every frame and tells the player at start.
TEST_F(StoreNoticeTest, CoreShowsTheNoticeWhenItStarts) {
    // Registered so that a load of Menu during the start finds a scene.
    w.engine().registerScene("Menu", [](eng::Scene& sc) { sc.createRoot("menu"); });
    // Set before Core is added, so that its first look at the store already finds the memory-only
    // status.
    eng::PlayerPrefs::setStore(std::make_shared<eng::MemoryPrefsStore>(PrefsStatus::MemoryOnly));
    box->gameObject().addComponent<Core>(); // under the box's root, which the root keeps across loads
    w.step(3);
    EXPECT_EQ(shown(), memoryOnly);
    box->OnOkClick();
    // Polling goes on in these frames, yet the closed notice must not come back.
    w.step(3);
    EXPECT_EQ(shown(), "");
    // The store is static, so this test's own one is taken out again before the next test.
    eng::PlayerPrefs::setStore(nullptr);
    Scenes::Reset();
}

// The constants hold text already shaped for display. This compares them with the shaper's result
// for the plain sentences, so a change of wording must be made in both places.
TEST(StoreNoticeTexts, AreTheShapedFormsOfTheirSentences) {
    PersianChar shaper;
    // The shaper works on UTF-16, while the sentences and the constants are UTF-8, hence the
    // conversion on the way in and out.
    const auto shape = [&](const char* s) { return utf::toUtf8(shaper.DisplayPersianText(utf::toUtf16(s))); };
    EXPECT_EQ(StoreNotice::MemoryOnlyLine1, shape("فایل ذخیره‌ی بازی در دسترس نیست"));
    EXPECT_EQ(StoreNotice::MemoryOnlyLine2, shape("پیشرفت این نوبت بازی ذخیره نمی‌شود"));
    EXPECT_EQ(StoreNotice::NotSavingLine1, shape("فعلاً نمی‌توانیم پیشرفت بازی را ذخیره کنیم"));
    EXPECT_EQ(StoreNotice::NotSavingLine2, shape("بازی را ادامه بدهید، دوباره تلاش می‌کنیم"));
}

} // namespace
