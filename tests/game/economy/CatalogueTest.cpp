/*
 * Checks the shop's currency packs and the boosters from JSON text through to what a purchase
 * leaves in the player's balances. Parsing tests feed small documents through a JSON reader that
 * gathers errors, while the shipped-content tests call Load, which reads below the resource root
 * and reports to the log. Purchase tests put known packs in a local CurrencyDB, but the boosters
 * granted are looked up in the shared BoosterDB instance, so the fixture reloads that instance
 * around each test. Booster counts are kept in the world's prefs rather than in the catalogue, so
 * a headless world has to exist before a count is read or changed.
 */
#include <climits>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/game/economy/WalletFixture.h"
#include "tests/support/TempDir.h"

using game::BoosterDB;
using game::CoinSystem;
using game::CurrencyDB;
using economy_test::WalletTest;
using BT = game::BoosterDB::BoosterType;

namespace {

eng::Json parse(const std::string& text) { return eng::Json::parse(text); }

// Runs one catalogue's Parse over a text and returns only the errors; the parsed catalogue is
// dropped. Taking the parser as a function pointer lets both catalogues share this helper.
template <class DB>
std::vector<std::string> parseErrors(const std::string& text, DB (*parseFn)(const eng::JsonReader&)) {
    // Kept in a named local because the reader is given its address, so the document has to
    // outlive the parse.
    const eng::Json j = parse(text);
    // The list is shared with the reader, so what Parse reports through it can still be read here
    // afterwards.
    auto errs = std::make_shared<std::vector<std::string>>();
    // The name given here is the one expected in the error lines, and the empty start path makes
    // field paths begin at the top key, as in CoinPacks[0].Amount.
    eng::JsonReader r("test.json", &j, "", errs);
    (void)parseFn(r);
    return *errs;
}

// True when at least one line holds the fragment, so a case still passes if its bad input causes
// further errors too. An empty list gives false.
bool anyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Fills only amount, price, currency and extras; names stay at their defaults. What the extras
// mean depends on the list: booster counts for chests and special packs, gems then coins for the
// welcome offer.
CurrencyDB::CurrencyBuyPack pack(int amount, int price, std::vector<int> others = {},
                                 game::CurrencyType cur = game::CurrencyType::Cash) {
    CurrencyDB::CurrencyBuyPack p;
    p.Amount = amount;
    p.Price = price;
    p.BuyWithCurrency = cur;
    p.OtherAmounts = std::move(others);
    return p;
}

// A booster catalogue with the three types, for purchases that grant boosters.
BoosterDB threeBoosters() {
    // The order matters: a test below removes the entry at position 1 and expects ExtraPatience to
    // be the one gone.
    BoosterDB db;
    for (BT t : {BT::DoubleCoin, BT::ExtraPatience, BT::ShowItemsInfo}) {
        BoosterDB::Booster b;
        b.Type = t;
        b.Name = BoosterDB::BoosterTypeName(t);
        db.Boosters.push_back(b);
    }
    return db;
}

// Reads through the shared instance, where purchases put their boosters, not through a local
// catalogue. The lookup result is used without a null check, so the loaded catalogue must hold the
// type.
int count(BT t) { return BoosterDB::Instance().GetBooster(t)->Count(); }

} // namespace

// ---------------------------------------------------------------- the shipped content

TEST(ShippedCatalogues, LoadWithoutErrorsAndHoldEveryKind) {
    // Has to exist before the two loads, since a load reports its problems to the log. Each
    // captured line then becomes a failure that shows its own text.
    eng::Log::Capture log;
    const CurrencyDB db = CurrencyDB::Load();
    const BoosterDB boosters = BoosterDB::Load();
    for (const auto& l : log.lines()) ADD_FAILURE() << l.text;

    EXPECT_FALSE(db.CoinPacks.empty());
    EXPECT_FALSE(db.GemPacks.empty());
    EXPECT_FALSE(db.Chests.empty());
    EXPECT_FALSE(db.SpecialPacks.empty());
    // An assertion rather than an expectation, as the offer is read by position: gems first, then
    // coins.
    ASSERT_EQ(db.FirstSpecialOffer.OtherAmounts.size(), 2u);
    EXPECT_EQ(db.CoinPacks[0].Name, "Coin 1");
    EXPECT_EQ(db.GemPacks[1].Name, "Gem 2");
    for (const auto& c : db.Chests) EXPECT_FALSE(c.FarsiName.empty());

    // Three entries, together with the loop finding each of the three types, means there is
    // exactly one of each.
    ASSERT_EQ(boosters.Boosters.size(), 3u);
    for (BT t : {BT::DoubleCoin, BT::ExtraPatience, BT::ShowItemsInfo}) {
        const auto* b = boosters.GetBooster(t);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Name, BoosterDB::BoosterTypeName(t));
        EXPECT_FALSE(b->InfoLine1.empty());
        EXPECT_FALSE(b->InfoLine2.empty());
    }
    // Stricter than the parser, whose lower limits are 1 for DoubleCoin and 0 for ExtraPatience.
    // Content at those limits would load without an error but fail here.
    EXPECT_GE(boosters.GetBooster(BT::DoubleCoin)->Value, 2);
    EXPECT_GT(boosters.GetBooster(BT::ExtraPatience)->Value, 0);
}

// Compares neighbours within each list: the price must rise strictly and the amount per unit of
// price must not fall. For example 2500 for 5000 gives 0.5 and 6000 for 10000 gives 0.6, which
// passes. SpecialPacks are not compared.
TEST(ShippedCatalogues, BiggerPacksNeverGiveLessForTheirPrice) {
    const CurrencyDB db = CurrencyDB::Load();
    for (const auto* list : {&db.CoinPacks, &db.GemPacks, &db.Chests}) {
        for (std::size_t i = 1; i < list->size(); ++i) {
            const auto& a = (*list)[i - 1];
            const auto& b = (*list)[i];
            EXPECT_GT(b.Price, a.Price) << b.Name;
            // The casts keep the fractions; in whole numbers 2500 / 5000 and 6000 / 10000 would
            // both be 0 and the check would say nothing.
            EXPECT_GE(static_cast<double>(b.Amount) / b.Price, static_cast<double>(a.Amount) / a.Price) << b.Name;
        }
    }
}

// ---------------------------------------------------------------- validation

TEST(CatalogueValidation, BadCurrencyDataNamesTheFieldAndTheProblem) {
    // The valid pieces. Each bad case swaps one of them for a faulty one, so the expected error
    // can be traced to that single change.
    const std::string good = R"({"Amount": 10, "BuyWithCurrency": "Cash", "Price": 5})";
    const std::string goodChest =
        R"({"FarsiName": "x", "Amount": 10, "BuyWithCurrency": "Gem", "Price": 5, "OtherAmounts": [0, 0, 0]})";
    const std::string goodSpecial = R"({"Amount": 10, "BuyWithCurrency": "Cash", "Price": 5, "OtherAmounts": [1, 0, 0]})";
    const std::string offer = R"({"Amount": 0, "BuyWithCurrency": "Cash", "Price": 5, "OtherAmounts": [1, 2]})";
    // Puts the four pieces into a whole document. GemPacks always gets the good pack, so gem packs
    // are not varied by the cases.
    auto doc = [&](const std::string& coin, const std::string& chest, const std::string& special, const std::string& welcome) {
        return R"({"CoinPacks": [)" + coin + R"(], "GemPacks": [)" + good + R"(], "Chests": [)" + chest +
               R"(], "SpecialPacks": [)" + special + R"(], "FirstSpecialOffer": )" + welcome + "}";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* fragment; // nullptr: valid
    };
    // Fragments that run past the field name, such as Price': must not be negative, tie the path
    // and the message to the same line. The amount 9999999999 is above 2147483647, the largest
    // 32-bit int, and must be reported rather than wrapped.
    const Case cases[] = {
        {"valid", doc(good, goodChest, goodSpecial, offer), nullptr},
        {"missing amount", doc(R"({"BuyWithCurrency": "Cash", "Price": 5})", goodChest, goodSpecial, offer),
         "CoinPacks[0].Amount"},
        {"negative price", doc(R"({"Amount": 1, "BuyWithCurrency": "Cash", "Price": -5})", goodChest, goodSpecial, offer),
         "CoinPacks[0].Price': must not be negative"},
        {"unknown currency", doc(R"({"Amount": 1, "BuyWithCurrency": "Gold", "Price": 5})", goodChest, goodSpecial, offer),
         "\"Gold\" is not one of"},
        {"coin pack for gems would be free", doc(R"({"Amount": 1, "BuyWithCurrency": "Gem", "Price": 5})", goodChest,
                                                 goodSpecial, offer),
         "expected Cash"},
        {"chest for cash", doc(good, R"({"FarsiName": "x", "Amount": 1, "BuyWithCurrency": "Cash", "Price": 5, "OtherAmounts": [0,0,0]})",
                               goodSpecial, offer),
         "Chests[0].BuyWithCurrency"},
        {"chest without a name", doc(good, R"({"Amount": 1, "BuyWithCurrency": "Gem", "Price": 5, "OtherAmounts": [0,0,0]})",
                                     goodSpecial, offer),
         "Chests[0].FarsiName"},
        {"special pack short of boosters",
         doc(good, goodChest, R"({"Amount": 1, "BuyWithCurrency": "Cash", "Price": 5, "OtherAmounts": [1, 2]})", offer),
         "SpecialPacks[0].OtherAmounts': expected 3 numbers"},
        {"negative booster count",
         doc(good, goodChest, R"({"Amount": 1, "BuyWithCurrency": "Cash", "Price": 5, "OtherAmounts": [1, -2, 0]})", offer),
         "SpecialPacks[0].OtherAmounts[1]"},
        {"amount past the int range",
         doc(R"({"Amount": 9999999999, "BuyWithCurrency": "Cash", "Price": 5})", goodChest, goodSpecial, offer),
         "CoinPacks[0].Amount"},
        {"welcome offer without coins",
         doc(good, goodChest, goodSpecial, R"({"Amount": 0, "BuyWithCurrency": "Cash", "Price": 5, "OtherAmounts": [1]})"),
         "FirstSpecialOffer.OtherAmounts"},
        {"no welcome offer", R"({"CoinPacks": [], "GemPacks": [], "Chests": [], "SpecialPacks": []})", "FirstSpecialOffer"},
        {"list is not a list", R"({"CoinPacks": {}, "GemPacks": [], "Chests": [], "SpecialPacks": [], "FirstSpecialOffer": )" +
                                   offer + "}",
         "CoinPacks': expected an array"},
        {"not an object", "[1, 2]", "expected an object"},
    };
    for (const auto& c : cases) {
        const auto errors = parseErrors<CurrencyDB>(c.text, &CurrencyDB::Parse);
        if (c.fragment == nullptr) {
            EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors[0]);
        } else {
            // Fails both when nothing was reported and when something else was; the message tells
            // the two apart and avoids reading the first element of an empty list.
            EXPECT_TRUE(anyContains(errors, c.fragment)) << c.name << ": " << (errors.empty() ? "no error" : errors[0]);
            EXPECT_TRUE(anyContains(errors, "test.json")) << c.name;
        }
    }
}

TEST(CatalogueValidation, BadBoosterDataNamesTheFieldAndTheProblem) {
    auto one = [](const std::string& fields) { return R"({"Boosters": [{)" + fields + "}]}"; };
    // The fields the cases have in common, so that most of them spell out only Type and Value.
    // Name is left out as it is optional, but when present it must match the type.
    const std::string rest = R"("ShowValue": true, "Icon": "economy/booster_double_coin.png", "InfoLine1": "a", "InfoLine2": "b")";
    struct Case {
        const char* name;
        std::string text;
        const char* fragment;
    };
    // In the last case the key is misspelt as Booster, which does not contain the fragment
    // Boosters, so the error has to name the key that was expected.
    const Case cases[] = {
        {"valid", one(R"("Type": "DoubleCoin", "Value": 2, )" + rest), nullptr},
        {"unknown type", one(R"("Type": "TripleCoin", "Value": 2, )" + rest), "\"TripleCoin\" is not one of"},
        {"name not its type", one(R"("Name": "Other", "Type": "DoubleCoin", "Value": 2, )" + rest),
         "Boosters[0].Name"},
        {"double coin of zero", one(R"("Type": "DoubleCoin", "Value": 0, )" + rest), "must be at least 1"},
        {"negative patience", one(R"("Type": "ExtraPatience", "Value": -1, )" + rest), "must be at least 0"},
        {"missing info line",
         one(R"("Type": "ExtraPatience", "Value": 1, "ShowValue": true, "Icon": "economy/x.png", "InfoLine1": "a")"),
         "Boosters[0].InfoLine2"},
        {"icon outside the content", one(R"("Type": "ExtraPatience", "Value": 1, "ShowValue": true, "Icon": "../x.png", "InfoLine1": "a", "InfoLine2": "b")"),
         "below the content folder"},
        {"two of a type",
         R"({"Boosters": [{"Type": "ShowItemsInfo", "Value": 0, )" + rest + R"(}, {"Type": "ShowItemsInfo", "Value": 0, )" +
             rest + "}]}",
         "a second booster of type ShowItemsInfo"},
        {"no list", R"({"Booster": []})", "Boosters"},
    };
    for (const auto& c : cases) {
        const auto errors = parseErrors<BoosterDB>(c.text, &BoosterDB::Parse);
        if (c.fragment == nullptr) {
            EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors[0]);
        } else {
            EXPECT_TRUE(anyContains(errors, c.fragment)) << c.name << ": " << (errors.empty() ? "no error" : errors[0]);
        }
    }
}

// Covers two kinds of damage: currency text that breaks off in the middle, and booster text that
// is well-formed JSON but lacks required fields. Either way Load returns an empty catalogue and
// logs the reason.
TEST(CatalogueValidation, ABrokenAssetLogsAndGivesAnEmptyCatalogue) {
    testsupport::TempDir root;
    std::filesystem::create_directories(root.path() / "DataBases");
    root.write("DataBases/CurrencyDB.json", R"({"CoinPacks": [ {"Amount": )");
    root.write("DataBases/BoosterDB.json", R"({"Boosters": [{"Type": "DoubleCoin"}]})");
    const auto saved = eng::Resources::root();
    eng::Resources::setRoot(root.path());
    eng::Log::Capture log;
    const CurrencyDB db = CurrencyDB::Load();
    const BoosterDB boosters = BoosterDB::Load();
    // The root is global, so it is put back right after the loads and before any check; later
    // tests would otherwise read from the temporary folder.
    eng::Resources::setRoot(saved);

    EXPECT_TRUE(db.CoinPacks.empty());
    EXPECT_TRUE(db.FirstSpecialOffer.OtherAmounts.empty());
    EXPECT_TRUE(boosters.Boosters.empty());
    EXPECT_TRUE(log.contains("CurrencyDB.json: malformed JSON"));
    EXPECT_TRUE(log.contains("the shop offers nothing"));
    EXPECT_TRUE(log.contains("Boosters[0].Value"));
    // An empty catalogue still answers lookups: null for the entry, and false for using it.
    EXPECT_EQ(boosters.GetBooster(BT::DoubleCoin), nullptr);
    EXPECT_FALSE(boosters.UseBooster(BT::DoubleCoin));
}

// ---------------------------------------------------------------- boosters

TEST(Boosters, CountsStartAtZeroAndAreConsumedOneAtATime) {
    eng::testing::HeadlessWorld world;
    // The catalogue can be const although counts change, because the counts are stored in prefs.
    const BoosterDB db = threeBoosters();
    EXPECT_EQ(db.GetBooster(BT::DoubleCoin)->Count(), 0);
    EXPECT_FALSE(db.UseBooster(BT::DoubleCoin));
    EXPECT_EQ(db.GetBooster(BT::DoubleCoin)->Count(), 0);

    db.GetBooster(BT::ExtraPatience)->SetCount(1);
    // The fallback of -1 tells a missing key from a stored count.
    EXPECT_EQ(world.prefs().getInt("-Booster-ExtraPatience-Count", -1), 1);
    EXPECT_TRUE(db.UseBooster(BT::ExtraPatience));
    EXPECT_EQ(db.GetBooster(BT::ExtraPatience)->Count(), 0);
    EXPECT_FALSE(db.UseBooster(BT::ExtraPatience));

    // A negative count is treated as having none, and the refused use leaves -3 as it is instead
    // of resetting or lowering it.
    world.prefs().setInt("-Booster-ShowItemsInfo-Count", -3); // a damaged count
    EXPECT_FALSE(db.UseBooster(BT::ShowItemsInfo));
    EXPECT_EQ(db.GetBooster(BT::ShowItemsInfo)->Count(), -3);
}

TEST(Boosters, AMissingTypeIsNoneAndCannotBeUsed) {
    eng::testing::HeadlessWorld world;
    BoosterDB db = threeBoosters();
    db.Boosters.erase(db.Boosters.begin() + 1);
    EXPECT_EQ(db.GetBooster(BT::ExtraPatience), nullptr);
    EXPECT_FALSE(db.UseBooster(BT::ExtraPatience));
    // A value outside the known types is handled like a missing entry.
    EXPECT_FALSE(db.UseBooster(static_cast<BT>(9)));
}

// ---------------------------------------------------------------- purchases

class PurchaseTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        // Drops an instance loaded earlier so that the next call loads the catalogue anew.
        BoosterDB::Unload();
        (void)BoosterDB::Instance(); // the shipped catalogue holds all three types
        // Small known numbers, so the sums below do not depend on the shipped prices. The list
        // numbers given to Buy are 0 coins, 1 gems, 2 chests and 3 special packs.
        db.CoinPacks = {pack(2500, 5000), pack(6000, 10000)};
        db.GemPacks = {pack(20, 5000)};
        db.Chests = {pack(1500, 15, {1, 1, 0}, game::CurrencyType::Gem)};
        db.SpecialPacks = {pack(500, 7000, {1, 2, 0})};
        db.FirstSpecialOffer = pack(0, 9000, {50, 5000});
    }
    void TearDown() override {
        BoosterDB::Unload();
        WalletTest::TearDown();
    }

    // Buys and returns the answers heard.
    std::vector<bool> buy(int type, int index) {
        // Comparing the whole list also checks how often the callback ran: empty means no answer,
        // and {true} exactly one. The callback refers to this local, so the answer has to come
        // before Buy returns.
        std::vector<bool> answers;
        db.Buy(type, index, [&](bool r) { answers.push_back(r); });
        return answers;
    }

    CurrencyDB db;
};

TEST_F(PurchaseTest, EachListGrantsWhatItSells) {
    auto& w = makeWallet();
    w.SetState(CoinSystem::VisibilityState::IsShowen);

    // The wallet starts with 1000 coins, so the second pack makes 1000 + 6000 = 7000.
    EXPECT_EQ(buy(0, 1), std::vector<bool>{true});
    EXPECT_EQ(CoinSystem::Coin(), 7000);
    EXPECT_EQ(buy(1, 0), std::vector<bool>{true});
    EXPECT_EQ(CoinSystem::Gem(), 20);

    // The pack adds 500 coins, and its {1, 2, 0} goes to DoubleCoin, ExtraPatience and
    // ShowItemsInfo in that order.
    EXPECT_EQ(buy(3, 0), std::vector<bool>{true});
    EXPECT_EQ(CoinSystem::Coin(), 7500);
    EXPECT_EQ(count(BT::DoubleCoin), 1);
    EXPECT_EQ(count(BT::ExtraPatience), 2);
    EXPECT_EQ(count(BT::ShowItemsInfo), 0);
    EXPECT_TRUE(shopTabs.empty());
}

TEST_F(PurchaseTest, AChestCostsGemsAndOpensIntoItsContents) {
    makeWallet();
    CoinSystem::SetGem(20);
    // The chest takes 15 of the 20 gems and adds 1500 coins to the starting 1000, plus one each of
    // the first two boosters.
    EXPECT_EQ(buy(2, 0), std::vector<bool>{true});
    EXPECT_EQ(CoinSystem::Gem(), 5);
    EXPECT_EQ(CoinSystem::Coin(), 2500);
    EXPECT_EQ(count(BT::DoubleCoin), 1);
    EXPECT_EQ(count(BT::ExtraPatience), 1);

    // A refused purchase changes no balance and grants no booster, but asks for the shop's gem tab
    // once.
    EXPECT_EQ(buy(2, 0), std::vector<bool>{false}) << "5 gems are short of 15";
    EXPECT_EQ(CoinSystem::Gem(), 5);
    EXPECT_EQ(CoinSystem::Coin(), 2500);
    EXPECT_EQ(count(BT::DoubleCoin), 1);
    EXPECT_EQ(shopTabs, std::vector<int>{CoinSystem::ShopTabGem});
}

TEST_F(PurchaseTest, TheWelcomeOfferGivesGemsBeforeCoinsOnTheShownBoards) {
    auto& w = makeWallet();
    w.SetState(CoinSystem::VisibilityState::IsShowen);
    std::vector<bool> answers;
    db.OnClickBuyWellcomeOffer("ignored", [&](bool r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The order of the analytics records shows which grant came first, and the size is asserted
    // because both are read by index.
    ASSERT_EQ(analytics->resources.size(), 2u);
    EXPECT_EQ(analytics->resources[0].currency, "Gem");
    EXPECT_FLOAT_EQ(analytics->resources[0].amount, 50.0f);
    EXPECT_EQ(analytics->resources[1].currency, "Coin");
    EXPECT_FLOAT_EQ(analytics->resources[1].amount, 5000.0f);
    EXPECT_TRUE(w.AN_AG);
    EXPECT_TRUE(w.AN_AC);
    // The boards' texts are compared only after this time has passed. Coins then read 1000 + 5000
    // with a thousands separator.
    world.stepSeconds(1.1f);
    EXPECT_EQ(w.CoinText->text(), "6,000");
    EXPECT_EQ(w.GemText->text(), "50");
}

TEST_F(PurchaseTest, WrongTypesAndIndicesBuyNothing) {
    makeWallet();
    // An unknown type and a bad index differ: the first never calls back, while the second answers
    // false.
    EXPECT_TRUE(buy(5, 0).empty()) << "an unknown type never answers";
    EXPECT_TRUE(buy(-1, 0).empty());
    eng::Log::Capture log;
    // There are two coin packs, so index 2 is the first one past the end.
    EXPECT_EQ(buy(0, 2), std::vector<bool>{false});
    EXPECT_EQ(buy(3, -1), std::vector<bool>{false});
    EXPECT_EQ(buy(2, 1), std::vector<bool>{false});
    EXPECT_TRUE(log.contains("CoinPacks has no entry 2"));
    EXPECT_EQ(CoinSystem::Coin(), 1000);
    EXPECT_TRUE(analytics->resources.empty());
}

TEST_F(PurchaseTest, BoosterCountsStopAtTheTopOfTheRange) {
    makeWallet();
    // The special pack grants 2, which would take INT_MAX - 1 past the int range; the count stops
    // at INT_MAX and the purchase still succeeds.
    BoosterDB::Instance().GetBooster(BT::ExtraPatience)->SetCount(INT_MAX - 1);
    EXPECT_EQ(buy(3, 0), std::vector<bool>{true});
    EXPECT_EQ(count(BT::ExtraPatience), INT_MAX);
}

// With no wallet created, both ways of buying still answer once with false, and the coin balance
// is not even written to prefs.
TEST(PurchaseWithoutWallet, AnswersFalseAndGrantsNothing) {
    eng::testing::HeadlessWorld world;
    CurrencyDB db;
    db.CoinPacks = {pack(10, 10)};
    std::vector<bool> answers;
    db.Buy(0, 0, [&](bool r) { answers.push_back(r); });
    db.OnClickBuyWellcomeOffer("", [&](bool r) { answers.push_back(r); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(world.prefs().hasKey("-Coin"));
}
