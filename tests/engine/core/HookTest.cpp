// Hooks between layers: one owner at a time, empty once the owner goes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

struct Shop final : Component {
    std::vector<int> opened;
    void open(int tab) { opened.push_back(tab); }
};

// Matches only error lines, and looks at all recent ones, so a test clears the list first to avoid
// finding an older message.
bool loggedError(const std::string& part) {
    for (const auto& l : Log::recent()) {
        if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
    }
    return false;
}

} // namespace

TEST(Hook, CallsTheHolderAndEmptiesWhenItIsDestroyed) {
    HeadlessWorld w;
    Hook<void(int)> open{"Test::Open"};
    // For a hook without a result, call() tells whether a holder was there to run it.
    EXPECT_FALSE(open.call(1));
    auto& shop = w.create("Shop").addComponent<Shop>();
    ASSERT_TRUE(open.install(shop, &Shop::open));
    EXPECT_TRUE(open.call(2));
    // Destroy() only marks the object, which is freed in the step below, but the hook counts as
    // empty from this call on.
    Destroy(shop.gameObject());
    EXPECT_FALSE(open.installed()) << "an owner being destroyed no longer holds it";
    EXPECT_FALSE(open.call(3));
    w.step();
    EXPECT_FALSE(open.call(4));
    // A new owner (the next scene's shop) takes it without a fault.
    auto& next = w.create("Shop2").addComponent<Shop>();
    Log::clearRecent();
    EXPECT_TRUE(open.install(next, &Shop::open));
    EXPECT_FALSE(loggedError("Test::Open"));
    EXPECT_TRUE(open.call(5));
    EXPECT_EQ(next.opened, std::vector<int>{5});
}

TEST(Hook, SecondOwnerIsRefusedWithAnErrorAndTheHolderMayReplaceItsOwn) {
    HeadlessWorld w;
    Hook<int()> value{"Test::Value"};
    auto& a = w.create("A").addComponent<Shop>();
    auto& b = w.create("B").addComponent<Shop>();
    ASSERT_TRUE(value.install(a, [] { return 1; }));
    Log::clearRecent();
    // The refusal leaves the first holder in place, and the error names the hook and both objects,
    // so a clash can be traced from the log.
    EXPECT_FALSE(value.install(b, [] { return 2; }));
    EXPECT_TRUE(loggedError("Test::Value"));
    EXPECT_TRUE(loggedError("'A'"));
    EXPECT_TRUE(loggedError("'B'"));
    // With a result type, call() returns an optional, so an empty hook gives nullopt and cannot be
    // confused with a returned 0.
    EXPECT_EQ(value.call(), std::optional<int>(1));
    // The same owner may install again, and its newer function replaces the older one.
    EXPECT_TRUE(value.install(a, [] { return 3; }));
    EXPECT_EQ(value.call(), std::optional<int>(3));
    value.uninstall(b); // not the holder: nothing happens
    EXPECT_TRUE(value.installed());
    value.uninstall(a);
    EXPECT_EQ(value.call(), std::nullopt);
}
