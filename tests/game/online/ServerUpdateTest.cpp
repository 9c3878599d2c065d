/*
 * Checks how versions are compared, when an update is offered or forced, and which links may be
 * opened for it. The decision compares the static InstalledVersion with the remote values ForceUV
 * and AvailableUV. A forced version is also kept in the preferences, so it still applies once the
 * remote value is gone. Tests that set InstalledVersion clear it at the end because it is shared.
 */
#include "game/online/ServerUpdate.h"

#include "tests/game/online/OnlineFixture.h"

using game::ServerUpdate;
using online_test::OnlineTest;

TEST(ServerUpdateVersions, PiecesCompareAsNumbers) {
    struct Case {
        const char* current;
        const char* server;
        bool higher;
    };
    // "1.10" is above "1.9" because 10 is more than 9, although as text it would sort lower.
    // Versions may differ in length: "1" is below "1.0.1". The piece in "1.x" that is not a number
    // ranks below the 1 of "1.1".
    const Case cases[] = {
        {"1.2.0", "1.3", true},   {"1.5.0", "1.4.9", false}, {"1.10", "1.9", false}, {"1.2", "1.2", false},
        {"1.0", "2.0", true},     {"1.9", "1.10", true},     {"1.2.3", "1.2.4", true}, {"2", "1.9.9", false},
        {"1", "1.0.1", true},     {"1.x", "1.1", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ServerUpdate::NewIsHigher(c.current, c.server), c.higher) << c.current << " vs " << c.server;
    EXPECT_EQ(ServerUpdate::GetNumbers("1.10.0"), (std::vector<long long>{1, 10, 0}));
}

class ServerUpdateTest : public OnlineTest {
protected:
    // No step is taken, so the callback has to run before CheckUpdates returns. A callback that
    // never ran would read as no update.
    std::pair<bool, bool> check() {
        std::pair<bool, bool> got{false, false};
        ServerUpdate::CheckUpdates([&](bool have, bool force) { got = {have, force}; });
        return got;
    }
};

TEST_F(ServerUpdateTest, ForcedAndOptionalUpdates) {
    // Must outlive the table, which keeps only a pointer to its characters.
    const std::string longVersion(5000, '9');
    struct Case {
        const char* installed;
        const char* force;
        const char* available;
        bool have;
        bool forced;
    };
    // A forced value that is not a proper version is ignored: a suffix, an empty piece, 5000
    // digits or nine pieces. Eight pieces are still accepted.
    const Case cases[] = {
        {"1.2.0", "1.3", "", true, true},
        {"1.5.0", "1.4.9", "", false, false},
        {"1.10", "", "1.9", false, false},
        {"1.2", "", "1.2", false, false},
        {"1.0", "", "2.0", true, false},
        {"1.2.0", "1.3-beta", "", false, false},
        {"1.2.0", longVersion.c_str(), "", false, false},
        {"1.2.0", "1..3", "", false, false},
        {"1.2.0", "1.2.3.4.5.6.7.8.9", "", false, false},
        {"1.2.0", "9.1.2.3.4.5.6.7", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed);
        // Without this the 1.3 kept from the first case would still force an update on 1.2.0 in
        // the later ones.
        world.prefs().deleteKey("-GameLastForceVersion");
        ServerUpdate::InstalledVersion = c.installed;
        remote->values = {{"ForceUV", c.force}, {"AvailableUV", c.available}};
        EXPECT_EQ(check(), std::make_pair(c.have, c.forced));
    }
    ServerUpdate::InstalledVersion.clear();
}

TEST(ServerUpdateLinks, OnlyWebAddressesAreUpdateLinks) {
    for (const char* good : {"https://store.example/app", "http://x.example"}) EXPECT_TRUE(ServerUpdate::IsUpdateLink(good)) << good;
    for (const char* bad : {"", "none", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "ftp://x"})
        EXPECT_FALSE(ServerUpdate::IsUpdateLink(bad)) << bad;
}

TEST_F(ServerUpdateTest, AForcedVersionStaysUntilReplaced) {
    ServerUpdate::InstalledVersion = "1.2.0";
    remote->values = {{"ForceUV", "1.3"}};
    EXPECT_EQ(check(), std::make_pair(true, true));
    remote->values.clear(); // the announcement is gone, or the configuration unreachable
    EXPECT_EQ(check(), std::make_pair(true, true));
    EXPECT_EQ(ServerUpdate::LastForce(), "1.3");
    // Replaces the kept 1.3. As 1.1 is below the installed 1.2.0, nothing is forced or offered any
    // more.
    remote->values = {{"ForceUV", "1.1"}};
    EXPECT_EQ(check(), std::make_pair(false, false));
    ServerUpdate::InstalledVersion.clear();
}
