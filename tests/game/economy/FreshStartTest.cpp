// "Start over" keeps what the player paid for: the coins and gems the
// currency shop granted for money (what is left of them), the boosters, the
// welcome offer and the ledger of granted orders; it forgets the rest, in one
// store unit.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <type_traits>
#include <string>
#include <variant>

#include "backends/sqlite/SqlitePrefsStore.h"
#include "game/economy/CurrencyShop.h"
#include "game/economy/FreshStart.h"
#include "game/economy/ShopCheckout.h"
#include "game/frame/UserData.h"
#include "tests/game/economy/WalletFixture.h"
#include "tests/support/TempDir.h"

using game::BoosterDB;
using game::CoinSystem;
using game::CurrencyDB;
using game::FreshStart;
using game::UserData;

namespace {

// Cash is the default price, so a test names the currency only for a pack paid in gems. What
// `others` means depends on the list: for the welcome offer {50, 5000} ends up as 50 gems and 5000
// coins.
CurrencyDB::CurrencyBuyPack pack(int amount, int price, std::vector<int> others = {},
                                 game::CurrencyType cur = game::CurrencyType::Cash) {
    CurrencyDB::CurrencyBuyPack p;
    p.Amount = amount;
    p.Price = price;
    p.BuyWithCurrency = cur;
    p.OtherAmounts = std::move(others);
    return p;
}

// Adds a small fixed catalogue to the wallet fixture, so the expected balances follow from the
// numbers in SetUp and not from the game's real prices.
class FreshStartTest : public economy_test::WalletTest {
public:
    // Takes the first pack of the list, which is why SetUp gives each list exactly one. The result
    // callback is ignored; a purchase that failed shows up in the balances.
    void buy(int list) { db.Buy(list, 0, [](bool) {}); }
    CurrencyDB db;

protected:
    void SetUp() override {
        WalletTest::SetUp();
        // The booster database is shared through Instance(), so it is dropped and built again
        // after the base SetUp; otherwise an earlier test's instance could carry over.
        BoosterDB::Unload();
        (void)BoosterDB::Instance();
        db.CoinPacks = {pack(2500, 5000)};
        db.GemPacks = {pack(20, 5000)};
        // The one pack priced in gems: 1500 coins for 15 gems. It lets the tests turn paid gems
        // into coins that count as paid.
        db.Chests = {pack(1500, 15, {1, 1, 0}, game::CurrencyType::Gem)};
        db.SpecialPacks = {pack(500, 7000, {1, 2, 0})};
        db.FirstSpecialOffer = pack(0, 9000, {50, 5000});
    }
    // Reverse order of SetUp: the boosters go before the base fixture takes its world down.
    void TearDown() override {
        BoosterDB::Unload();
        WalletTest::TearDown();
    }
};

struct WalletCase {
    const char* name;
    std::function<void(FreshStartTest&, CoinSystem&)> play;
    int coins; // after the fresh start
    int gems;
};

// Each row plays on a wallet of 1000 coins and 0 gems, then compares both balances after the
// reset. Coins come out as 1000 plus the paid coins left, gems as the paid gems left.
TEST_F(FreshStartTest, TheNewWalletIsTheStartingOnePlusWhatIsLeftOfThePaidPart) {
    const auto pay = [](CoinSystem& w, int coins, int gems) {
        if (coins > 0) w.UseCoin(coins, false, {});
        if (gems > 0) w.UseGem(gems, false, {});
    };
    // The coin pack row, traced: 1000 + 2500 paid + 700 earned is 4200; spending 1000 takes earned
    // coins only, so all 2500 paid ones remain and the result is 3500. With every coin spent, the
    // paid part is gone and the 200 earned later do not count.
    const WalletCase cases[] = {
        {"nothing bought", [](FreshStartTest&, CoinSystem& w) { w.AddCoin(700); w.AddGem(3); }, 1000, 0},
        {"a gem pack, some spent", [&](FreshStartTest& t, CoinSystem& w) { t.buy(CurrencyDB::GemPackList); pay(w, 0, 5); }, 1000, 15},
        // 10 earned, 20 paid; 15 spent: the earned 10 first, then 5 paid.
        {"earned gems go first", [&](FreshStartTest& t, CoinSystem& w) { w.AddGem(10); t.buy(CurrencyDB::GemPackList); pay(w, 0, 15); }, 1000, 15},
        {"a coin pack and a day's pay, some spent",
         [&](FreshStartTest& t, CoinSystem& w) { t.buy(CurrencyDB::CoinPackList); w.AddCoin(700); pay(w, 1000, 0); }, 3500, 0},
        {"every paid coin spent", [&](FreshStartTest& t, CoinSystem& w) { t.buy(CurrencyDB::CoinPackList); pay(w, 3500, 0); w.AddCoin(200); }, 1000, 0},
        {"a chest opened with paid gems", [](FreshStartTest& t, CoinSystem&) { t.buy(CurrencyDB::GemPackList); t.buy(CurrencyDB::ChestList); }, 2500, 5},
        // 10 earned and 5 paid gems open the chest: a third of its coins were paid for.
        {"a chest opened with some earned gems",
         [](FreshStartTest& t, CoinSystem& w) { w.AddGem(10); t.buy(CurrencyDB::GemPackList); t.buy(CurrencyDB::ChestList); }, 1500, 15},
        {"the welcome offer", [](FreshStartTest& t, CoinSystem&) { t.db.OnClickBuyWellcomeOffer({}, [](bool) {}); }, 6000, 50},
        {"a special pack", [](FreshStartTest& t, CoinSystem&) { t.buy(CurrencyDB::SpecialPackList); }, 1500, 0},
        {"a damaged paid count above the balance",
         [](FreshStartTest&, CoinSystem&) { UserData::SetInt(CoinSystem::PAID_GEMS_PREFS_NAME, 999); CoinSystem::SetGem(7); }, 1000, 7},
    };
    // One wallet serves all rows; deleteAll before each row clears the balances and paid counts
    // the last one stored.
    auto& wallet = makeWallet();
    for (const WalletCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.prefs().deleteAll();
        c.play(*this, wallet);
        FreshStart::Run();
        EXPECT_EQ(CoinSystem::Coin(), c.coins);
        EXPECT_EQ(CoinSystem::Gem(), c.gems);
        // The second run starts from what the first one wrote, so the paid count must survive the
        // reset and the new balance must not be counted as paid.
        FreshStart::Run();
        EXPECT_EQ(CoinSystem::Coin(), c.coins) << "a second start over keeps the same, never twice as much";
        EXPECT_EQ(CoinSystem::Gem(), c.gems);
    }
}

TEST_F(FreshStartTest, KeepsPurchasesAndSettingsAndForgetsTheStory) {
    auto& prefs = world.prefs();
    // Keys are stored as user name, dash, key. With this name, code that cuts a key at its first
    // dash would take "p" for the user. It is set before the wallet and the purchases so that
    // their keys belong to this user.
    UserData::SetUserName("p-1"); // a dash inside the user name
    makeWallet();
    buy(CurrencyDB::SpecialPackList);
    game::ShopCheckout::AddToLedger("order-7");
    UserData::SetBool(game::CurrencyShop::WellcomeOfferDoneKey, true);
    prefs.setInt("AudioVolume_Musics", 40);
    prefs.setInt("TutorialPlayed", 1);
    UserData::SetInt("StoryCheckPoint", 6);
    // This key has a dash of its own, so cutting at the last dash would go wrong as well.
    UserData::SetBool("E01_End-Rewarded", true);
    prefs.setInt("other-ShopPaidGems", 4); // another user's purchase, and balance
    prefs.setInt("other-Gem", 9);

    FreshStart::Run();

    EXPECT_EQ(CoinSystem::Coin(), 1500);
    // The pack's other amounts are {1, 2, 0}; the 2 is this booster's.
    EXPECT_EQ(BoosterDB::Instance().GetBooster(BoosterDB::BoosterType::ExtraPatience)->Count(), 2);
    EXPECT_TRUE(game::ShopCheckout::InLedger("order-7")) << "an order delivered again after the reset is not granted twice";
    EXPECT_TRUE(UserData::GetBool(game::CurrencyShop::WellcomeOfferDoneKey));
    EXPECT_EQ(prefs.getInt("AudioVolume_Musics", 0), 40);
    EXPECT_EQ(UserData::UserName(), "p-1");
    // The reset also reaches users who are not signed in: of the other user's 9 gems only the 4
    // paid ones stay. The default of -1 makes a lost key fail here.
    EXPECT_EQ(prefs.getInt("other-Gem", -1), 4);
    EXPECT_FALSE(prefs.hasKey("TutorialPlayed"));
    // Asks for the key itself, since a read with a default could not tell a forgotten value from a
    // stored one.
    EXPECT_FALSE(UserData::HasKey("StoryCheckPoint"));
    EXPECT_FALSE(UserData::HasKey("E01_End-Rewarded"));
}

// ---------------------------------------------------------------- a stop during the reset

using Entries = std::map<std::string, eng::PrefValue>;

// A map makes the comparison independent of the order in which the store lists its entries.
Entries entriesOf(eng::IPrefsStore& store) {
    Entries out;
    for (const auto& e : store.entries()) out[e.key] = e.value;
    return out;
}

std::string describe(const Entries& entries) {
    std::string out;
    for (const auto& [key, value] : entries) {
        out += key + "=";
        std::visit([&out](const auto& v) {
            // The branch must be `if constexpr`: std::to_string has no overload for a string, so a
            // plain `if` would not compile. The quotes tell a stored "1" from the number 1 in a
            // failure message.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) out += "\"" + v + "\"";
            else out += std::to_string(v);
        }, value);
        out += " ";
    }
    return out;
}

TEST(FreshStartKill, AStopDuringTheResetLeavesTheOldGameOrTheNewOneWhole) {
    // Of the 4200 coins 2500 are paid, so 1000 + 2500 = 3500 are expected afterwards.
    const Entries before = {{"UD-UserName", std::string("p1")},
                            {"AudioVolume_Effects", 30},
                            {"TutorialPlayed", 1},
                            {"p1-Coin", 4200},
                            {"p1-ShopPaidCoins", 2500},
                            {"p1-Gem", 12},
                            {"p1-ShopPaidGems", 20}, // more than the balance: 12 of them are left
                            {"p1-StoryCheckPoint", 8},
                            {"p1-E01_End-Rewarded", 1},
                            {"p1-Booster-DoubleCoin-Count", 2},
                            {"p1-ShopGrantedOrders", std::string("o1;")}};
    // The paid gem count is itself written down from 20 to 12, to match the balance; the paid coin
    // count stays as it was.
    const Entries after = {{"UD-UserName", std::string("p1")},
                           {"AudioVolume_Effects", 30},
                           {"p1-Coin", 3500},
                           {"p1-ShopPaidCoins", 2500},
                           {"p1-Gem", 12},
                           {"p1-ShopPaidGems", 12},
                           {"p1-Booster-DoubleCoin-Count", 2},
                           {"p1-ShopGrantedOrders", std::string("o1;")}};

    // Killed right after each commit the reset could make: one is all it may take.
    for (uint64_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE("killed after commit " + std::to_string(k));
        testsupport::TempDir dir;
        const auto file = dir.path() / "prefs.sqlite";
        {
            // The inner block closes this store before the fork, because an SQLite connection must
            // not be carried into a child process.
            auto opened = eng::SqlitePrefsStore::open(file);
            ASSERT_TRUE(opened.ok()) << opened.error;
            eng::PrefsUnit fill;
            for (const auto& [key, value] : before) {
                std::visit([&fill, &key](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) fill.setString(key, v);
                    else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) fill.setFloat(key, v);
                    else fill.setInt(key, v);
                }, value);
            }
            opened.store->commit(fill);
        }
        // The reset runs in a child so that a real SIGKILL can end it, while the parent lives on
        // to read what reached the file.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto opened = eng::SqlitePrefsStore::open(file);
            // A failed gtest assertion in the child would not reach the parent, so an exit code
            // reports the failure; the status check below accepts only 0.
            if (!opened.ok()) _exit(3);
            opened.store->killAfterCommits(k);
            eng::PlayerPrefs::setStore(std::move(opened.store));
            FreshStart::Run();
            // _exit ends the child here, without exit handlers or static destructors; returning
            // would let it go on with the parent's loop and the remaining tests.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Both endings are valid: killed when the reset reaches commit k, or a normal exit when it
        // needs fewer. With a single commit, k = 1 kills and k = 2 and 3 run to the end.
        ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
        auto reopened = eng::SqlitePrefsStore::open(file);
        ASSERT_TRUE(reopened.ok()) << reopened.error;
        const Entries now = entriesOf(*reopened.store);
        // Comparing whole maps also catches leftover keys and values of the wrong type. A reset
        // split over two commits would fail at k = 1, with only its first half stored.
        EXPECT_TRUE(now == after) << "stored: " << describe(now) << "\nexpected: " << describe(after);
    }
}

} // namespace
