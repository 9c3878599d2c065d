// Actions from keys and controller buttons, and the bindings the store keeps.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/input/Actions.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using eng::Action;
using eng::Actions;
using eng::Input;

TEST(Actions, KeysAndControllerButtonsRaiseTheSameActionOncePerPress) {
    eng::testing::HeadlessWorld world;
    Input::injectKeyDown("Return");
    EXPECT_TRUE(Actions::down(Action::Confirm));
    // Consuming takes only the press: `down` turns false for whoever asks next, while `held` still
    // tells that the key has not been let go.
    Actions::consume(Action::Confirm);
    EXPECT_FALSE(Actions::down(Action::Confirm)); // taken by the first reader
    EXPECT_TRUE(Actions::held(Action::Confirm));
    // Return is not released here, so the later check that Confirm is not down also shows that a
    // key held over the end of a frame raises no second press.
    Input::endFrame();
    Input::injectKeyDown("PadB");
    Input::injectKeyDown("PadLeft");
    EXPECT_TRUE(Actions::down(Action::Back));
    EXPECT_TRUE(Actions::down(Action::Left));
    EXPECT_FALSE(Actions::down(Action::Confirm));
    Input::endFrame();
    std::optional<Action> conflict;
    ASSERT_TRUE(Actions::rebind(Action::Back, "q", conflict));
    Input::injectKeyDown("Escape"); // stays Back, whatever Back is bound to
    EXPECT_TRUE(Actions::down(Action::Back));
}

TEST(Actions, StoredFormRoundTripsAndBadFormsAreRefused) {
    std::string why;
    const auto back = Actions::parse(Actions::format(Actions::defaults()), why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(*back, Actions::defaults());

    // A complete and valid form. The row that adds Jump to it can only be refused for that extra
    // entry.
    const std::string good = Actions::format(Actions::defaults());
    const struct {
        std::string text;
        std::string why;
    } bad[] = {
        {"", "no version"},
        {"2;Left=Left", "version 2"},
        {"1;Left=Left;Right=Right;Up=Up;Down=Down;Confirm=Return;Back=Backspace;Pause=p", "'Skip' has no key"},
        {good + ";Jump=Space", "unknown action 'Jump'"},
        {"1;Left=Numpad7;Right=Right;Up=Up;Down=Down;Confirm=Return;Back=x;Pause=p;Skip=Tab", "unknown key 'Numpad7'"},
        {"1;Left=Left;Right=Left;Up=Up;Down=Down;Confirm=Return;Back=x;Pause=p;Skip=Tab", "bound to both Left and Right"},
        {"1;Left=Left;Left=a", "given twice"},
        {"1;Left", "has no '='"},
        {"1;Left=;Right=Right", "unknown key ''"},
    };
    for (const auto& c : bad) {
        std::string got;
        EXPECT_FALSE(Actions::parse(c.text, got).has_value()) << c.text;
        // The reason is looked for as a part of the message, so the wording around it may change
        // without breaking a row.
        EXPECT_NE(got.find(c.why), std::string::npos) << c.text << " -> " << got;
    }
}

TEST(Actions, BadStoredBindingsGiveTheDefaultsWithOneLogLine) {
    eng::testing::HeadlessWorld world;
    // The stored key "a" differs from the default, so finding "Left" afterwards shows that no
    // entry is taken from a form whose version is refused.
    world.prefs().setString(Actions::kPrefsKey, "9;Left=a");
    const eng::Log::Capture log;
    Actions::load();
    EXPECT_EQ(log.count("key bindings"), 1u);
    EXPECT_EQ(Actions::keys(Action::Left), std::vector<std::string>{"Left"});
}

TEST(Actions, RebindingStoresTheKeyAndRefusesConflictsAndReservedKeys) {
    eng::testing::HeadlessWorld world;
    std::optional<Action> conflict;
    EXPECT_TRUE(Actions::rebind(Action::Confirm, "Space", conflict));
    EXPECT_FALSE(conflict.has_value());

    EXPECT_FALSE(Actions::rebind(Action::Pause, "Space", conflict));
    EXPECT_EQ(conflict, Action::Confirm);
    // `conflict` still holds Confirm from the refusal above. These keys are refused for themselves
    // and not for a rival action, so rebind has to empty it, or a caller would report a clash that
    // is not there.
    for (const char* key : {"Escape", "F11", "LeftAlt", "PadA", "Numpad1"}) {
        EXPECT_FALSE(Actions::rebind(Action::Skip, key, conflict)) << key;
        EXPECT_FALSE(conflict.has_value()) << key;
    }

    // Reset drops the bindings in memory but not the stored ones: Space comes back through load,
    // which shows that rebind had written it. Skip still has Tab, since a refused key leaves
    // nothing in the store.
    Actions::reset();
    Actions::load(); // as the next run reads it
    EXPECT_EQ(Actions::keys(Action::Confirm), std::vector<std::string>{"Space"});
    EXPECT_EQ(Actions::keys(Action::Skip), std::vector<std::string>{"Tab"});
}

} // namespace
