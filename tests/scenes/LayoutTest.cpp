/*
 * Checks the layout files that give the scenes' boxes their place, size, colours and labels. Some
 * tests load the shipped files, directly or by building whole scenes, and read the log for errors;
 * others pass small JSON texts through parse() and read the errors in its result. A log capture
 * has to be opened before the load it watches. The tests that build scenes keep their world in an
 * inner block, so it is gone before the final reset of the game's static state.
 */
#include <gtest/gtest.h>
#include "game/market/Character.h"
#include "game/market/Market_CharacterMovement.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_Customer.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market.h"

#include <filesystem>
#include <string>
#include <vector>

#include "scenes/Content.h"
#include "scenes/ui/Layout.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/Scenes.h"

namespace {

using content::ui::Layout;
using content::ui::LayoutBox;

// The text must be valid JSON, since the document is dereferenced even after a failed EXPECT.
// Faults in the boxes themselves come back in the result's errors, which begin with the name
// Layout.json given here.
eng::AssetResult<Layout> parse(const std::string& text) {
    eng::AssetResult<eng::Json> doc = eng::Resources::parseJson(text, "Layout.json");
    EXPECT_TRUE(doc.value.has_value()) << text;
    return eng::Resources::read<Layout>(*doc.value, "Layout.json", &Layout::parse);
}

// Keeps error lines only; a warning does not fail a test that uses this.
std::vector<std::string> errorLines(const eng::Log::Capture& cap) {
    std::vector<std::string> out;
    for (const eng::LogLine& l : cap.lines())
        if (l.level == eng::LogLevel::Error) out.push_back(l.text);
    return out;
}

TEST(Layout, TheShippedLayoutsLoadWithoutAnError) {
    for (const char* file : {"market/Layout", "story/Layout", "online/Layout", "menu/Layout", "economy/Layout"}) {
        SCOPED_TRACE(file);
        // A new capture for each file, so an error is charged to the file that caused it.
        eng::Log::Capture cap;
        const Layout layout = Layout::load(file);
        // gtest evaluates the streamed message only when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(errorLines(cap).empty()) << errorLines(cap).front();
        // A layout without boxes would also load without an error, so the size is checked as well.
        EXPECT_GT(layout.size(), 0u);
    }
    // One box the shop's HUD reads, with the colour forms it uses.
    const Layout market = Layout::load("market/Layout");
    const LayoutBox& slot = market.box("hud", "BagSlot");
    EXPECT_EQ(slot.anchor, (eng::Vec2{0.5f, 0.5f}));
    // at(n) is the box's position plus n steps, counted from 0, so this is the place of the third
    // slot.
    EXPECT_EQ(slot.at(2), (eng::Vec2{106.0f, 0.0f}));
    EXPECT_EQ(market.box("hud", "BagSlotEmpty").fill, eng::Color::hex(0xC9A06A, 0.45f));
}

// Every box a builder asks for is in the shipped file: a renamed box fails here, not on screen.
TEST(Layout, EveryScenesBuildersFindEveryBoxTheyAskFor) {
    for (const char* scene : {"Story_Market", "Story_City", "ConnectionServer", "Menu", "Core", "Story_E01_StartCinematic", "Story_E01_Memory", "Story_Lanterns", "Story_Minigame_TakePhoto"}) {
        SCOPED_TRACE(scene);
        game::Scenes::Reset();
        {
            eng::testing::HeadlessWorld w;
            content::registerAllScenes(w.engine());
            // Opened after the scenes are registered and before the build, so it holds what the
            // builders report.
            eng::Log::Capture cap;
            ASSERT_NE(w.engine().loadSceneNow(scene), nullptr);
            // Only messages that name Layout.json count; other errors of a scene built alone are
            // not this test's concern.
            for (const std::string& e : errorLines(cap)) EXPECT_EQ(e.find("Layout.json"), std::string::npos) << e;
        }
        game::Scenes::Reset();
    }
}

TEST(Layout, OnlyAFileNamedLayoutIsALayoutFile) {
    EXPECT_TRUE(Layout::isLayoutResource("market/Layout"));
    EXPECT_TRUE(Layout::isLayoutResource("story/Layout"));
    EXPECT_FALSE(Layout::isLayoutResource("story/Layouts"));
    EXPECT_FALSE(Layout::isLayoutResource("story/E01/Street"));
}

// The shop draws its people as the rest of the game does: Hamid without a
// moustache, and the guided day's customer is Khanom Ahmadi, who speaks in it.
TEST(MarketLayout, TheShopsSellerIsHamidAndTheGuidedCustomerIsKhanomAhmadi) {
    game::Scenes::Reset();
    {
        eng::testing::HeadlessWorld w;
        content::registerAllScenes(w.engine());
        ASSERT_NE(w.engine().loadSceneNow("Story_Market"), nullptr);
        game::Market* m = game::Market::Instance.get();
        ASSERT_NE(m, nullptr);
        // The whole chain is asserted, left to right, because the next line dereferences every
        // link of it.
        ASSERT_TRUE(m->seller && m->seller->_character && m->seller->_character->BaseCharacter);
        eng::GameObject& hamid = m->seller->_character->BaseCharacter->gameObject();
        EXPECT_EQ(hamid.findChild("Body/Head/Moustache"), nullptr);
        ASSERT_NE(hamid.findChild("Body/Head"), nullptr) << "the figure's parts moved: the check above proves nothing";
        game::Market_CustomerManager* cm = m->customerManager.get();
        ASSERT_NE(cm, nullptr);
        ASSERT_TRUE(cm->TutorialCustomer);
        EXPECT_EQ(cm->TutorialCustomer->gameObject().name(), "Ahmadi");
        for (const auto& c : cm->Customers) {
            // Compared by pointer: the guided customer must not be one of the ordinary day's
            // customers, whatever the names say.
            EXPECT_NE(c.get(), cm->TutorialCustomer.get()) << "not a customer of an ordinary day";
            EXPECT_NE(c->IconSprite, cm->TutorialCustomer->IconSprite) << c->gameObject().name() << " wears her face on the time board";
        }
        EXPECT_EQ(cm->TutorialCustomer->IconSprite, "market/faces/ahmadi.png");
        // The sprite is only a path, so a missing picture would not show in the comparison above;
        // the file is looked up under the resource root.
        EXPECT_TRUE(std::filesystem::exists(eng::Resources::root() / cm->TutorialCustomer->IconSprite));
        // The flag is set by hand because the guided day is not run here. It must be up before the
        // customer is asked for.
        m->IsTutorial = true;
        cm->MakeTutorialCustomer(1);
        EXPECT_EQ(cm->currentCustomer.get(), cm->TutorialCustomer.get());
    }
    game::Scenes::Reset();
}

TEST(Layout, ReadsEveryFieldOfABox) {
    auto r = parse(R"({"pages": {"p": {"b": {"anchor": [1, 0], "pos": [-30, 30], "size": [220, 120], "step": [0, -48],
                       "font": 34, "radius": 12, "border": 5, "color": "pomegranate", "fill": [0.04, 0.03, 0.06, 0.6], "plain": "x2"}}}})");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    const LayoutBox& b = r.value->box("p", "b");
    EXPECT_EQ(b.anchor, (eng::Vec2{1.0f, 0.0f}));
    // The position plus one step: (-30 + 0, 30 - 48) = (-30, -18).
    EXPECT_EQ(b.at(1), (eng::Vec2{-30.0f, -18.0f}));
    EXPECT_EQ(b.size, (eng::Vec2{220.0f, 120.0f}));
    EXPECT_EQ(b.font, 34.0f);
    EXPECT_EQ(b.radius, 12.0f);
    EXPECT_EQ(b.border, 5.0f);
    // A colour may be given by name, as here, or as four numbers from 0 to 1, as the fill below.
    EXPECT_EQ(b.color, eng::Color::hex(0xC7373F));
    EXPECT_EQ(b.fill, eng::Color(0.04f, 0.03f, 0.06f, 0.6f));
    EXPECT_EQ(b.label(), "x2");
}

// Each bad box is an error naming the file and the field; the other boxes still load.
TEST(Layout, ABadBoxIsAnErrorNamingTheField) {
    struct Case {
        const char* box;
        const char* field;
    };
    // Each case breaks one rule, among them a short hex colour, an unknown colour name, a list of
    // the wrong length and a misspelt field. When text and plain are both given, or the box is not
    // an object, the error names the box, since no single field is to blame.
    const Case cases[] = {
        {R"({"fill": "#12"})", "pages.p.bad.fill"},
        {R"({"fill": "#C9A06A half"})", "pages.p.bad.fill"},
        {R"({"color": "mauve"})", "pages.p.bad.color"},
        {R"({"color": [1, 0, 0]})", "pages.p.bad.color"},
        {R"({"pos": [1, 2, 3]})", "pages.p.bad.pos"},
        {R"({"sise": [1, 2]})", "pages.p.bad.sise"},
        {R"({"font": "big"})", "pages.p.bad.font"},
        {R"({"text": "a", "plain": "b"})", "pages.p.bad"},
        {R"(12)", "pages.p.bad"},
    };
    for (const Case& c : cases) {
        // The good box stands beside the bad one, so the single error expected below also shows
        // that it draws no complaint.
        const std::string doc = std::string(R"({"pages": {"p": {"good": {"size": [4, 5]}, "bad": )") + c.box + "}}}";
        auto r = parse(doc);
        ASSERT_EQ(r.errors.size(), 1u) << c.box;
        // The closing quote is part of the search: without it "pages.p.bad" would also match an
        // error about "pages.p.bad.fill".
        EXPECT_NE(r.errors[0].find("Layout.json: field '" + std::string(c.field) + "'"), std::string::npos) << r.errors[0];
    }
}

TEST(Layout, AMissingBoxIsLoggedAndEmpty) {
    auto r = parse(R"({"pages": {"hud": {}}})");
    ASSERT_TRUE(r.ok());
    eng::Log::Capture cap;
    // A missing box still gives a usable reference, to a box of size zero, so a builder can go on
    // after the error is logged.
    const LayoutBox& b = r.value->box("hud", "Timer");
    EXPECT_EQ(b.size, (eng::Vec2{0.0f, 0.0f}));
    (void)r.value->box("hud", "Timer"); // asked again for the next slot: not logged again
    const std::vector<std::string> errors = errorLines(cap);
    // Two requests for the same box, one error: a builder that asks for it once per slot does not
    // flood the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Layout.json: field 'pages.hud.Timer': missing"), std::string::npos) << errors[0];
}

} // namespace
