/*
 * Tests the gift feature from the text answer up to the phone screen. The first tests call the
 * parser and the choice of error message directly; the PhoneTest cases build the online prefab,
 * press its buttons by calling their handlers, and read the result from the window, the collected
 * events and the requests recorded by the fake web client. A code is typed or pasted, dialled,
 * sent as a form body, and answered during a later frame, so the world must be stepped between a
 * dial and its checks.
 */
#include "scenes/online/OnlinePrefab.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/online/FetchGifts.h"
#include "game/online/GiftLines.h"
#include "game/online/GiftSection.h"
#include "game/online/GiftsWindow.h"
#include "game/online/Phone.h"
#include "tests/game/online/OnlineFixture.h"

using game::Orvane::FetchGifts;
using game::Orvane::GiftLines;
using game::Orvane::GiftsWindow;
using game::Orvane::Phone;
using online_test::OnlineTest;

namespace {
// Builds an accepted answer with n coin gifts whose item ids count up from 100. gifts(2) holds
// items 100 and 101, each record being category, item, reason and a closing "---".
std::string gifts(int n) {
    std::string s = "done\n";
    for (int i = 0; i < n; ++i) s += "-1\n" + std::to_string(100 + i) + "\nreason " + std::to_string(i) + "\n---\n";
    return s;
}
} // namespace

TEST(GiftLines, ReadsTheLineAnswer) {
    struct Case {
        const char* name;
        std::string answer;
        size_t count;
        bool problem;
    };
    // The count and the problem are judged separately: a bad record sets the problem but keeps the
    // gifts read before it. An answer that does not begin with "done" is no problem, just no
    // gifts, and a list cut at ten is none either. A record may leave out its reason, as the 3 and
    // 7 case does, but not its closing "---". 99999999999 does not fit a 32-bit int.
    const Case cases[] = {
        {"one gift", "done\n-1\n500\nfirst\nsecond\n---\n", 1, false},
        {"not done", "nothing\n-1\n500\n---\n", 0, false},
        {"done in capitals with blanks", "  DONE \r\n3\r\n7\r\n---\r\n", 1, false},
        {"twelve gifts", gifts(12), 10, false},
        {"empty", "", 0, false},
        {"only done", "done\n", 0, false},
        {"cut inside a gift", "done\n-1\n500\nreason", 0, true},
        {"id not a number", "done\n-1\nfive\n---\n", 0, true},
        {"a good gift before a bad one", "done\n1\n2\n---\nx\n", 1, true},
        {"id too large", "done\n99999999999\n1\n---\n", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiftLines r = GiftLines::Parse(c.answer);
        EXPECT_EQ(r.gifts.size(), c.count);
        EXPECT_EQ(!r.problem.empty(), c.problem) << r.problem;
    }
    // The first line of a record is the category and the second the item; the lines after them, up
    // to "---", form the reason with their line breaks kept.
    GiftLines one = GiftLines::Parse("done\n-1\n500\nfirst\nsecond\n---\n");
    EXPECT_EQ(one.gifts[0].CategoryID, -1);
    EXPECT_EQ(one.gifts[0].ItemID, 500);
    EXPECT_EQ(one.gifts[0].Reason, "first\nsecond");
}

TEST(GiftsWindowErrors, TheTransportTextPicksTheMessage) {
    eng::testing::HeadlessWorld world;
    // A phone that never starts: the window only hides it.
    auto& phoneObj = world.create("Phone");
    phoneObj.setActive(false);
    auto& phone = phoneObj.addComponent<Phone>();
    phone.Root = &world.create("PhoneScreen");
    auto& fObj = world.create("F");
    // The object is inactive while the component is added, so the phone reference is already set
    // when it is activated.
    fObj.setActive(false);
    auto& f = fObj.addComponent<FetchGifts>();
    f.phone = phone;
    fObj.setActive(true);
    f.noInternetErrorMessage = "no-internet";
    f.serverNotAvailableErrorMessage = "no-server";
    f.generalErrorMessage = "general";
    world.step();
    // Upper and lower case do not matter, and "NotFound" counts with or without a blank. A host
    // name that cannot be resolved is taken as no internet, while a refused connection means the
    // server is not available. Text that matches neither group, the empty one included, gets the
    // general message.
    const std::pair<const char*, const char*> cases[] = {
        {"Couldn't RESOLVE host name", "no-internet"},
        {"HTTP 404 Not Found", "no-server"},
        {"Couldn't connect to server", "no-server"},
        {"NotFound", "no-server"},
        {"Timeout was reached", "general"},
        {"", "general"},
    };
    for (auto [error, message] : cases) EXPECT_EQ(GiftsWindow::GetErrorText(error), message) << error;
}

class PhoneTest : public OnlineTest {
protected:
    // The prefab has to exist and run a frame before FetchGifts::Instance is read, and the phone
    // and window are then reached through it. Activate() comes last, so each test starts with the
    // phone shown and both event lists already listening.
    void SetUp() override {
        OnlineTest::SetUp();
        game::ServerSystem::SetBackEndTitleID("T");
        world.instantiate([](eng::GameObject& root) { content::online::buildOnline(root); }, "Core");
        world.step();
        fetch = FetchGifts::Instance.get();
        ASSERT_NE(fetch, nullptr);
        phone = fetch->phone.get();
        window = phone->giftsWindow.get();
        sub = FetchGifts::OnCollected.subscribe([this](int c, int i) { collected.emplace_back(c, i); });
        phoneSub = Phone::OnCollected.subscribe([this](int c, int i) { phoneCollected.emplace_back(c, i); });
        fetch->Activate();
        world.step();
    }
    // Sends one key per byte, so it suits ASCII codes only; Persian and Arabic digits go in
    // through the clipboard.
    void type(const std::string& code) {
        for (char ch : code) phone->KeypadButton_Click(ch);
    }
    // The click only queues the request. The fake client answers when it is polled, so the frames
    // stepped here bring the answer to the window.
    void dial() {
        phone->DialButton_Click();
        world.step(2);
    }
    // An unset reference counts as not shown.
    bool shown(const eng::Ref<eng::GameObject>& g) const { return g && g->activeSelf(); }

    FetchGifts* fetch = nullptr;
    Phone* phone = nullptr;
    GiftsWindow* window = nullptr;
    std::vector<std::pair<int, int>> collected, phoneCollected;
    eng::Subscription sub, phoneSub;
};

TEST_F(PhoneTest, AnEmptyCodeIsRefusedOnThePhoneAndNothingIsSent) {
    // Counted first because setting up may already have sent requests of its own.
    const std::size_t before = http().sent.size();
    dial();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(http().sent.size(), before) << "nothing sent";
    EXPECT_FALSE(phone->screenText->text().empty()) << "the screen says a code is needed";
    // The label and the code are separate: screenText shows the hint while ScreenText() stays
    // empty, so the hint can never be dialled.
    EXPECT_EQ(phone->ScreenText(), "");
    type("12");
    EXPECT_EQ(phone->screenText->text(), "12") << "typing replaces the hint";
}

TEST_F(PhoneTest, KeypadLimitsBackspaceResetAndPitches) {
    ASSERT_TRUE(phone->IsShown());
    type("12345678901234567890");
    // The capture starts once the twenty characters are in, so the message can only come from the
    // twenty-first key.
    eng::Log::Capture log;
    phone->KeypadButton_Click('5');
    EXPECT_TRUE(log.contains("screen is full"));
    EXPECT_EQ(phone->ScreenText(), "12345678901234567890");
    EXPECT_EQ(phone->screenText->text(), "12345678901234567890");
    phone->BackSpaceButton_Click();
    EXPECT_EQ(phone->ScreenText(), "1234567890123456789");
    phone->ResetButton_Click();
    EXPECT_EQ(phone->ScreenText(), "");
    phone->BackSpaceButton_Click(); // nothing to erase
    EXPECT_EQ(phone->ScreenText(), "");

    // Each digit raises the pitch by 0.015 from 0.85: '5' gives 0.85 + 5 * 0.015 = 0.925 and '9'
    // gives 0.985. The star and hash keys sound like '0'.
    const std::pair<char, float> pitches[] = {{'0', 0.85f}, {'9', 0.985f}, {'5', 0.925f}, {'*', 0.85f}, {'#', 0.85f}};
    for (auto [key, pitch] : pitches) {
        phone->KeypadButton_Click(key);
        EXPECT_NEAR(phone->dialButtonSoundEffect->pitch(), pitch, 1e-5) << key;
    }
}

TEST_F(PhoneTest, LongPressOffersPasteThatKeepsOnlyCodeCharacters) {
    phone->ScreenText_Touched();
    world.stepSeconds(0.5f);
    EXPECT_FALSE(shown(phone->pasteButton));
    // The press has now lasted 0.8 seconds in all, so the paste button must appear somewhere
    // between 0.5 and 0.8.
    world.stepSeconds(0.3f);
    EXPECT_TRUE(shown(phone->pasteButton));
    phone->ScreenText_Detouched();

    eng::Services::clipboard().setText("12 34#x*\xDB\xB5"); // ends with the Persian digit five
    // Pasting adds to what is typed: the 9 stays in front, and the blank and the x are dropped.
    type("9");
    phone->PasteButton_Click();
    EXPECT_FALSE(shown(phone->pasteButton));
    EXPECT_EQ(phone->ScreenText(), "91234#*\xDB\xB5");
    EXPECT_EQ(Phone::KeepCodeCharacters("a\xFF\xC3"), "") << "broken UTF-8 is dropped, not read past its end";
}

// A Persian code pasted: whole characters on screen, counted and erased as
// such, dialled as ASCII digits.
TEST_F(PhoneTest, APastedPersianCodeIsWholeCharactersAndDialledAsAsciiDigits) {
    const std::string persian12 = "\xDB\xB1\xDB\xB2"; // ۱۲
    const std::string arabic3 = "\xD9\xA3";           // ٣
    eng::Services::clipboard().setText(persian12 + arabic3 + "#");
    phone->PasteButton_Click();
    EXPECT_EQ(phone->ScreenText(), persian12 + arabic3 + "#");
    // The first press removes the "#", the second the Arabic three with both its bytes.
    phone->BackSpaceButton_Click();
    phone->BackSpaceButton_Click();
    EXPECT_EQ(phone->ScreenText(), persian12) << "a two-byte digit is erased whole";
    // The screen keeps the digits as pasted; DialCode turns both the Persian and the Arabic forms
    // into ASCII and leaves * and # alone.
    EXPECT_EQ(Phone::DialCode(persian12 + arabic3 + "*#"), "123*#");
    // Twenty characters fill the screen however many bytes they take.
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "\xDB\xB5";
    // Forty characters are offered and the first twenty kept, which is 40 bytes on screen.
    eng::Services::clipboard().setText(twenty + twenty);
    phone->ResetButton_Click();
    phone->PasteButton_Click();
    EXPECT_EQ(phone->ScreenText(), twenty);
    EXPECT_EQ(Phone::CharacterCount(phone->ScreenText()), 20);
    phone->KeypadButton_Click('1');
    EXPECT_EQ(phone->ScreenText(), twenty);
    phone->ResetButton_Click();
    type("12");
    eng::Services::clipboard().setText(persian12);
    phone->PasteButton_Click();
    dial();
    ASSERT_EQ(http().count("/gifts"), 1);
    // rfind from position 0 tests the start of the body. The "&" closes the value, so the code is
    // exactly 1212: two typed digits and two converted ones.
    EXPECT_EQ(http().sent.back().body.rfind("email=1212&", 0), 0u) << http().sent.back().body;
}

// The service refused the ticket (expired, or its secret rotated): one login
// again, then the same request once more; a second refusal is an error.
TEST_F(PhoneTest, ARefusedTicketLogsInAgainOnceAndRetriesTheSameRequest) {
    auto& session = makeSession();
    // Gives the session time to log in, so that the dial below carries a ticket.
    world.stepSeconds(1.5f);
    ASSERT_EQ(session.BackEndSessionTicket, "v1.P123.9.ab");
    backend.giftAnswer = "done\n-1\n500\nr\n---\n";
    backend.giftRefusals = 1;
    const int loginsBefore = backend.logins;
    type("55");
    dial();
    // Refusal, login and repeated request are three answers in a row. A request sent from inside a
    // callback waits for the next poll, so the chain needs more frames than dial() steps.
    world.step(4);
    ASSERT_EQ(http().count("/gifts"), 2);
    EXPECT_EQ(backend.logins, loginsBefore + 1);
    // This is the body sent last, that is, the repeat; it must carry the request id the window
    // still holds.
    const std::string first = http().sent[http().sent.size() - 1].body;
    EXPECT_NE(first.find("ticket=v1.P123.9.ab"), std::string::npos) << first;
    EXPECT_NE(first.find("request=" + window->RequestId()), std::string::npos) << first;
    EXPECT_EQ(window->RequestId().size(), 24u);
    EXPECT_TRUE(shown(window->giftSection->Root));

    // Refused twice: an error, and no third try by itself.
    window->giftSection->CollectButton_Click();
    // Two refusals use up the request and its one repeat, which takes the count from 2 to 4.
    backend.giftRefusals = 2;
    phone->ResetButton_Click();
    type("56");
    dial();
    world.step(4);
    EXPECT_EQ(http().count("/gifts"), 4);
    EXPECT_TRUE(shown(window->errorSection));
    // The player's retry is the same request (a lost answer is answered again).
    const std::string id = window->RequestId();
    window->RetryButton_Click();
    world.step(2);
    EXPECT_EQ(window->RequestId(), id);
    EXPECT_NE(http().sent.back().body.find("request=" + id), std::string::npos);
}

TEST_F(PhoneTest, ACoinGiftAboveTheCeilingIsRefused) {
    // The ceiling holds for coins, category -1: 100001 and -5 are dropped and 100000 is just
    // allowed. Category 2 may carry 900000, because there the number is an item id. A refused gift
    // does not take the others with it.
    backend.giftAnswer = "done\n-1\n100001\ntoo many\n---\n-1\n-5\nnegative\n---\n-1\n100000\nthe most\n---\n2\n900000\nnot coins\n---\n";
    eng::Log::Capture log;
    type("1");
    dial();
    EXPECT_TRUE(log.contains("100001 coins is refused"));
    ASSERT_EQ(window->gifts.size(), 2u);
    EXPECT_EQ(window->gifts[0].ItemID, 100000);
    EXPECT_EQ(window->gifts[1].CategoryID, 2);
}

TEST_F(PhoneTest, AGiftIsShownCollectedAndAnnouncedOnce) {
    backend.giftAnswer = "done\n-1\n500\nfirst\nsecond\n---\n";
    type("1234#");
    dial();
    ASSERT_EQ(http().count("/gifts"), 1);
    // The hash has to be sent as %23 in a form body, and the ticket field is present even when it
    // is empty.
    EXPECT_EQ(http().sent.back().body.rfind("email=1234%23&ticket=&request=", 0), 0u) << http().sent.back().body;
    auto* section = window->giftSection.get();
    ASSERT_TRUE(shown(section->Root));
    EXPECT_EQ(section->itemImage->sprite(), "economy/coin.png");
    EXPECT_NE(section->itemNameText->text().find("500"), std::string::npos);
    EXPECT_TRUE(shown(window->closeButton));
    EXPECT_FALSE(shown(window->downloadingObj));
    section->CollectButton_Click();
    // Both events carry category and item, and each fires once for the gift.
    EXPECT_EQ(collected, (std::vector<std::pair<int, int>>{{-1, 500}}));
    EXPECT_EQ(phoneCollected, collected);
    EXPECT_FALSE(window->IsShown()) << "the last gift closes the window";
    phone->CloseButton_Click();
    EXPECT_FALSE(phone->IsShown());
}

TEST_F(PhoneTest, GiftsComeOneAfterAnotherAtMostTen) {
    backend.giftAnswer = gifts(12);
    type("1");
    dial();
    auto* section = window->giftSection.get();
    // No frame is stepped inside the loop, so each click must bring up the next gift at once.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(shown(section->Root)) << i;
        section->CollectButton_Click();
    }
    EXPECT_EQ(collected.size(), 10u);
    // The tenth gift has index 9 and so item 109; the last two of the twelve are never offered.
    EXPECT_EQ(collected.back(), std::make_pair(-1, 109));
    EXPECT_FALSE(window->IsShown());
}

TEST_F(PhoneTest, ASecondDialWithoutGiftsShowsTheNotice) {
    backend.giftAnswer = gifts(1);
    type("1");
    dial();
    ASSERT_TRUE(shown(window->giftSection->Root));
    backend.giftAnswer = "error\n";
    // Closing leaves the gift uncollected, so no event is raised. The phone keeps its code, which
    // lets the next dial go out without typing again.
    window->CloseButton_Click();
    dial();
    EXPECT_TRUE(shown(window->noGiftsObj));
    EXPECT_FALSE(shown(window->giftSection->Root));
    EXPECT_TRUE(collected.empty());
    // The phone stays while the window is up.
    phone->CloseButton_Click();
    EXPECT_TRUE(phone->IsShown());
}

TEST_F(PhoneTest, TransportErrorsRetryAndLateAnswers) {
    backend.up = false;
    type("7");
    dial();
    EXPECT_TRUE(shown(window->errorSection));
    // Compared with the field on FetchGifts, so the wording can change without touching this test.
    EXPECT_EQ(window->errorText->text(), fetch->serverNotAvailableErrorMessage);
    EXPECT_TRUE(shown(window->closeButton));

    // Retry: up again, an answer with a gift.
    backend.up = true;
    backend.giftAnswer = gifts(1);
    window->RetryButton_Click();
    world.step(2);
    EXPECT_FALSE(shown(window->errorSection));
    EXPECT_TRUE(shown(window->giftSection->Root));

    // An answer that arrives after the window closed is ignored; so is one
    // overtaken by a newer request.
    http().hold = true;
    // The answer is held back while the window closes, so its callback runs only when the window
    // is no longer shown.
    window->RetryButton_Click();
    window->CloseButton_Click();
    http().hold = false;
    world.step(2);
    EXPECT_FALSE(window->IsShown());
    http().handler = [](const eng::HttpRequest& r) {
        return online_test::okBody(r.body == "email=7" ? "none\n" : gifts(1));
    };
    http().hold = true;
    phone->DialButton_Click(); // "7": no gifts, answered late
    type("8");
    phone->DialButton_Click(); // "78": a gift
    http().hold = false;
    // Both held requests are answered in one poll, in the order they were sent, so the older
    // answer comes in first.
    world.step(2);
    EXPECT_TRUE(shown(window->giftSection->Root)) << "the newer answer counts";
    EXPECT_FALSE(shown(window->noGiftsObj));
}

TEST_F(PhoneTest, ThePrefabIsFullyWired) {
    // Climbs from the FetchGifts object to the top of the prefab, so the check covers the whole
    // tree and not just this branch.
    const eng::GameObject* root = &fetch->gameObject();
    while (root->parent() != nullptr) root = root->parent();
    // Each finding becomes its own failure and the loop goes on, so one run lists them all.
    for (const auto& m : eng::RefCheck::subtree(*root, "Core")) ADD_FAILURE() << m.describe();
}
