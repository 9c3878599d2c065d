// The menu's chapter page, played through the screen: which episodes it lists,
// the pointer and the keys on it, and the replay a row begins (and the menu ends).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/FocusSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frame/Scenes.h"
#include "game/frame/StoryReplay.h"
#include "game/frame/UserData.h"
#include "game/menu/Menu.h"
#include "game/menu/Menu_Chapters.h"
#include "game/story/progress/StoryData.h"
#include "scenes/Content.h"

using eng::testing::HeadlessWorld;

namespace {

// An empty name stands both for a missing focus system and for nothing focused, so a comparison
// with a button's name fails readably instead of following a null pointer.
std::string focusedName() {
    const eng::FocusSystem* fs = eng::FocusSystem::find();
    const eng::Selectable* s = fs != nullptr ? fs->focused() : nullptr;
    return s != nullptr ? s->gameObject().name() : "";
}

// The episodes of the story's tables, by name, in story order.
std::vector<std::string> episodeNames() {
    std::vector<std::string> out;
    for (const auto& e : game::StoryData::ReadTables(game::StoryData::kTables, nullptr, nullptr)) out.push_back(e.Name);
    return out;
}

// The menu's room, reached from the start as a player does, with `done` episodes played to their end.
class ChapterPage : public ::testing::Test {
protected:
    void SetUp() override {
        // Read with the game's content in place (the world sets it).
        HeadlessWorld probe;
        // The names are copied out while the probe world lives; the probe ends with SetUp, before
        // open() makes the world the test plays in.
        names = episodeNames();
        // The tests index names[0] and names[1] unchecked. A fatal failure in SetUp keeps
        // googletest from running the test body, so those reads stay in range.
        ASSERT_GE(names.size(), 2u) << "the story has two episodes at least";
    }
    std::vector<std::string> names;
    void open(const std::vector<std::string>& done) {
        game::Scenes::Reset();
        // Emptying the pointer first ends the old world before the next is built. Assigning the
        // new one directly would construct it while the old one was still alive.
        world.reset();
        world = std::make_unique<HeadlessWorld>();
        content::registerAllScenes(w().engine());
        // The done flags go in after the new world, with its store, exists and before the first
        // scene loads, so the menu finds them already set when it comes up.
        for (const std::string& e : done) game::UserData::SetInt("City_Story_Done_" + e, 1);
        w().engine().loadScene(content::firstSceneName());
        // The instance is tested before its page, since the condition is also asked while no menu
        // exists yet.
        ASSERT_TRUE(w().stepUntil([] { return game::Menu::Instance && game::Menu::Instance->_chapters; }, 60 * 30));
        w().stepSeconds(3.0f);
        w().pressKey("Return");
        w().stepSeconds(3.0f);
        ASSERT_TRUE(game::Menu::Instance->InRoom());
    }
    void TearDown() override {
        // TearDown runs after a failed assertion too, so a replay that a test began and did not
        // see end is closed here instead of reaching the next test. The world is still alive at
        // this point, as members are destroyed later.
        game::StoryReplay::End("City");
        game::Scenes::Reset();
    }
    // Follows both pointers unchecked, so it may be called only once open() has seen the menu and
    // its page, and not while the menu is away during a replay.
    static game::Menu_Chapters& page() { return *game::Menu::Instance->_chapters; }
    void tapOn(const eng::GameObject& g) {
        // The tap goes to the centre of the object's rectangle on the screen, through the same
        // input a pointer uses, rather than calling the button's action directly.
        w().tap(eng::RectTransform::of(const_cast<eng::GameObject&>(g)).screenRect().center());
        w().stepSeconds(0.5f);
    }
    // The rows shown, top to bottom (they hang from the panel's top).
    static std::vector<std::string> listed() {
        // Each row is keyed by its negated height, so an ascending sort runs from top to bottom:
        // rows at y -10 and -110 get the keys 10 and 110, and the one at -10 comes first.
        std::vector<std::pair<float, std::string>> rows;
        for (const auto& r : page().Rows)
            if (r.Obj && r.Obj->activeInHierarchy()) rows.emplace_back(-eng::RectTransform::of(*r.Obj).anchoredPosition().y, r.Episode);
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (const auto& [y, name] : rows) out.push_back(name);
        return out;
    }
    HeadlessWorld& w() { return *world; }
    // A fresh one for each opening, with its own empty store.
    std::unique_ptr<HeadlessWorld> world;
};

TEST_F(ChapterPage, ListsExactlyTheEpisodesDoneAndHasNoButtonBeforeAny) {
    struct Case {
        std::vector<std::string> done;
        std::vector<std::string> listed;
    };
    const std::string& first = names[0];
    const std::string& second = names[1];
    // The last case leaves a gap: the second episode is done and the first is not, so a page that
    // lists by count or keeps an empty place for the first would fail.
    const Case cases[] = {{{}, {}}, {{first}, {first}}, {{first, second}, {first, second}}, {{second}, {second}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.done));
        open(c.done);
        const eng::GameObject& button = *page()._openButton;
        // With nothing done the button must be hidden, and the case ends there because there is
        // nothing to tap.
        EXPECT_EQ(button.activeInHierarchy(), !c.done.empty());
        if (c.done.empty()) continue;
        tapOn(button);
        ASSERT_TRUE(page().IsOpen());
        EXPECT_EQ(listed(), c.listed) << "top to bottom in story order";
        // The first entry of DoneEpisodes() is used as an index into Rows. With just the second
        // episode done that is row 1, which must then stand where row 0 stands in the other cases.
        EXPECT_EQ(eng::RectTransform::of(*page().Rows[static_cast<std::size_t>(page().DoneEpisodes().front())].Obj).anchoredPosition().y,
                  page().FirstRowY)
            << "the first row listed stands at the top, without a gap for an episode not done";
        page().Deactive();
    }
}

TEST_F(ChapterPage, KeysOpenItFocusTheFirstChapterAndEscapeReturnsToTheRoom) {
    open({names[0], names[1]});
    EXPECT_EQ(focusedName(), "Play");
    // Stops as soon as the focus arrives. The bound of four presses turns a button the keys cannot
    // reach into a failed assertion instead of an endless loop.
    for (int i = 0; i < 4 && focusedName() != "Chapters"; ++i) w().pressKey("Up");
    ASSERT_EQ(focusedName(), "Chapters") << "above the store, the way the keys go up the right side";
    w().pressKey("Return");
    w().stepSeconds(0.5f);
    ASSERT_TRUE(page().IsOpen());
    EXPECT_EQ(focusedName(), "Row" + names[0]);
    w().pressKey("Down");
    EXPECT_EQ(focusedName(), "Row" + names[1]);
    w().pressKey("Escape");
    w().stepSeconds(0.5f);
    EXPECT_FALSE(page().IsOpen());
    EXPECT_TRUE(game::Menu::Instance->InRoom());
    EXPECT_FALSE(game::StoryReplay::On()) << "leaving the page begins nothing";
}

TEST_F(ChapterPage, ARowReplaysItsEpisodeAndTheMenuEndsTheReplay) {
    open({names[0], names[1]});
    // The real position is episode 1, checkpoint 11, and the replay starts at episode 1,
    // checkpoint 0. The episodes are equal, so it is the checkpoint that shows whether one
    // position overwrote the other.
    game::UserData::SetInt("City_Story_CurrentEpisode", 1);
    game::UserData::SetInt("City_Story_CurrentCheckPoint", 11);
    tapOn(*page()._openButton);
    tapOn(*page().Rows[1].Obj);
    EXPECT_TRUE(game::StoryReplay::On());
    EXPECT_EQ(game::StoryReplay::Episode(), 1);
    // The default of -1 tells a key that was never written from one that holds 0, which matters
    // for the checkpoint below.
    EXPECT_EQ(game::UserData::GetInt("City_Replay_CurrentEpisode", -1), 1);
    EXPECT_EQ(game::UserData::GetInt("City_Replay_CurrentCheckPoint", -1), 0);
    ASSERT_TRUE(w().stepUntil([] { return game::Menu::Instance.get() == nullptr; }, 60 * 10)) << "the episode opens";
    // However the replay is left, it ends in the menu: the real position is the one played on.
    w().engine().loadScene("Menu");
    // The old menu was seen to go before this wait, so the instance found here belongs to the
    // newly loaded scene. The two steps after it let that menu run before the replay is checked.
    ASSERT_TRUE(w().stepUntil([] { return game::Menu::Instance.get() != nullptr; }, 60 * 10));
    w().step(2);
    EXPECT_FALSE(game::StoryReplay::On());
    // The replay's keys must be gone, not merely zero: a leftover 0 would still read as a
    // position.
    EXPECT_FALSE(game::UserData::HasKey("City_Replay_CurrentEpisode"));
    EXPECT_FALSE(game::UserData::HasKey("City_Replay_CurrentCheckPoint"));
    EXPECT_EQ(game::UserData::GetInt("City_Story_CurrentEpisode"), 1);
    EXPECT_EQ(game::UserData::GetInt("City_Story_CurrentCheckPoint"), 11);
}

} // namespace
