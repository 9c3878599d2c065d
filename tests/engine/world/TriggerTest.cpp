/*
 * Steps a headless world of box colliders and checks when trigger contacts begin and end, and
 * which side hears of them. The fixture's helper builds a named box with an optional body and a
 * probe; the probes write what they hear into one shared journal. A test places objects, steps the
 * world and reads that journal, clearing it between phases so that old lines do not count. The
 * physics system's own contact count is read where an empty journal alone would not show that a
 * contact has ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Physics2DSystem.h"
#include "engine/world/Rigidbody2D.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

using Journal = std::vector<std::string>;

// Writes "<name> met <other object> (<other tag>)".
class TriggerProbe final : public Component {
public:
    TriggerProbe(Journal& j, std::string name) : m_j(j), m_name(std::move(name)) {}
    void onTriggerEnter(Collider2D& other) override {
        // The line is written before the hook runs, so the meeting stays on record even if the
        // hook switches off or destroys an object.
        m_j.push_back(m_name + " met " + other.gameObject().name() + " (" + other.tag() + ")");
        // An empty std::function throws when called, so probes without a hook skip this.
        if (onEnter) onEnter(other);
    }
    std::function<void(Collider2D&)> onEnter;

private:
    Journal& m_j;
    std::string m_name;
};

class Triggers : public ::testing::Test {
protected:
    // Builds a 1x1 box with no offset, so it covers half a unit to each side of the given
    // position: at x = 0 it spans -0.5..0.5.
    GameObject& object(const std::string& name, Vec3 at, bool trigger, bool body, const std::string& tag = "Untagged") {
        auto& g = w.create(name);
        g.setTag(tag);
        g.transform().setPosition(at);
        g.addComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, trigger);
        if (body) g.addComponent<Rigidbody2D>();
        // Kept in order of creation, so probes[0] belongs to the first object a test makes. The
        // pointers do not own the components and hold good only while their objects live.
        probes.push_back(&g.addComponent<TriggerProbe>(j, name));
        return g;
    }
    Physics2DSystem& physics() { return w.engine().system<Physics2DSystem>(); }

    // Declared before the world because members are destroyed in reverse order: the probes in the
    // world hold a reference to this journal, so it must outlive them.
    Journal j;
    HeadlessWorld w;
    std::vector<TriggerProbe*> probes;
};

} // namespace

TEST_F(Triggers, EnterOncePerContactToBothSidesWithTheOtherAndItsTag) {
    // Hero spans -3.5..-2.5 and Door -0.5..0.5, so the first step finds nothing.
    auto& player = object("Hero", {-3, 0, 0}, false, true, "Player");
    object("Door", {0, 0, 0}, true, false, "Finish");
    w.step();
    EXPECT_TRUE(j.empty());
    // Hero now spans -1..0 and overlaps the left half of the door.
    player.transform().setPosition({-0.5f, 0, 0});
    w.step();
    EXPECT_EQ(j, (Journal{"Hero met Door (Finish)", "Door met Hero (Player)"}));
    j.clear();
    // Staying inside, and moving about inside, says nothing more.
    w.step(5);
    player.transform().setPosition({0.2f, 0.1f, 0});
    w.step(5);
    EXPECT_TRUE(j.empty());
    // Out, then in again: a new contact.
    player.transform().setPosition({3, 0, 0});
    w.step();
    EXPECT_TRUE(j.empty());
    // The probe journals entries, not exits, so leaving is confirmed through the contact count.
    EXPECT_EQ(physics().contactCount(), 0u);
    // Hero spans 0.4..1.4, a mere 0.1 inside the door's edge at 0.5.
    player.transform().setPosition({0.9f, 0, 0});
    w.step();
    EXPECT_EQ(j.size(), 2u);
}

// A pair meets when at least one side is a trigger and at least one side has a body. The boxes
// overlap by half a unit in every case, so distance is not what keeps a pair silent.
TEST_F(Triggers, WhichPairsMeet) {
    struct Case {
        const char* name;
        bool aTrigger, aBody, bTrigger, bBody;
        bool meet;
    };
    const Case cases[] = {
        {"body into a trigger", false, true, true, false, true},
        {"trigger body into a plain collider", true, true, false, false, true},
        {"two bodies, one a trigger", false, true, true, true, true},
        {"no trigger", false, true, false, true, false},
        {"no body", true, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        j.clear();
        auto& a = object("a", {0, 0, 0}, c.aTrigger, c.aBody);
        auto& b = object("b", {0.5f, 0, 0}, c.bTrigger, c.bBody);
        w.step();
        EXPECT_EQ(j.size(), c.meet ? 2u : 0u);
        // Both objects go, and a step follows, before the next case puts new boxes in the same
        // places; leftovers could meet them and spoil the count.
        Destroy(a);
        Destroy(b);
        w.step();
    }
}

// Three overlapping colliders share one body: two triggers on the hero and a plain box on a child
// without a body of its own. Trigger and body are both present, so it is the shared owner that
// keeps them apart.
TEST_F(Triggers, CollidersOfOneObjectOrOneBodyNeverMeet) {
    auto& hero = object("Hero", {0, 0, 0}, true, true);
    hero.addComponent<BoxCollider2D>(Vec2{2, 2}, Vec2{}, true);
    auto& hand = hero.createChild("Hand");
    hand.addComponent<BoxCollider2D>(Vec2{1, 1});
    w.step();
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(physics().contactCount(), 0u);
}

TEST_F(Triggers, ChildColliderOfABodyIsCarriedByIt) {
    // The body sits on the parent, while the collider and the probe sit on the child. The journal
    // must therefore name Feet, the collider's own object, and not Hero.
    auto& hero = w.create("Hero");
    hero.addComponent<Rigidbody2D>();
    hero.transform().setPosition({-5, 0, 0});
    auto& feet = hero.createChild("Feet");
    feet.addComponent<BoxCollider2D>(Vec2{1, 1});
    feet.addComponent<TriggerProbe>(j, "Feet");
    object("Coin", {0, 0, 0}, true, false);
    w.step();
    EXPECT_TRUE(j.empty());
    hero.transform().setPosition({0, 0, 0});
    w.step();
    EXPECT_EQ(j, (Journal{"Feet met Coin (Untagged)", "Coin met Feet (Untagged)"}));
}

TEST_F(Triggers, ExitIsRaisedWhenTheySeparate) {
    auto& hero = object("Hero", {0, 0, 0}, false, true);
    auto& zone = object("Zone", {0, 0, 0}, true, false);
    Journal exits;
    auto s1 = hero.getComponent<BoxCollider2D>()->triggerExited().subscribe([&](Collider2D& o) { exits.push_back("Hero left " + o.gameObject().name()); });
    auto s2 = zone.getComponent<BoxCollider2D>()->triggerExited().subscribe([&](Collider2D& o) { exits.push_back("Zone lost " + o.gameObject().name()); });
    w.step();
    // Confirms that the contact exists first, so that the exits below come from a real separation.
    EXPECT_TRUE(physics().inContact(*hero.getComponent<BoxCollider2D>(), *zone.getComponent<BoxCollider2D>()));
    hero.transform().setPosition({5, 0, 0});
    w.step();
    EXPECT_EQ(exits, (Journal{"Hero left Zone", "Zone lost Hero"}));
}

TEST_F(Triggers, ScaledCollidersMeetWhereTheirScaledShapesTouch) {
    auto& hero = object("Hero", {-2, 0, 0}, false, true);
    object("Wall", {0, 0, 0}, true, false);
    w.step();
    EXPECT_TRUE(j.empty()) << "1x1 boxes 2 apart";
    // The 1 unit box becomes 4 wide around x = -2 and spans -4..0, which overlaps the wall's left
    // edge at -0.5.
    hero.transform().setLocalScale({4, 1, 1}); // now reaches x = 0
    w.step();
    EXPECT_EQ(j.size(), 2u);
}

TEST_F(Triggers, SwitchingOffInsideTheHookIsSafeAndEndsTheContact) {
    object("Hero", {0, 0, 0}, false, true, "Player");
    auto& coin = object("Coin", {0, 0, 0}, true, false);
    auto& coin2 = object("Coin2", {0.2f, 0, 0}, true, false);
    // The hero's hook takes the first coin away at once and destroys the second.
    probes[0]->onEnter = [&](Collider2D& other) {
        if (&other.gameObject() == &coin) coin.setActive(false);
        if (&other.gameObject() == &coin2) Destroy(coin2);
    };
    w.step();
    // Coin was switched off by the hero's hook before it could hear: it hears nothing.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Coin met Hero (Player)"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Hero met Coin (Untagged)"), 1);
    w.step(2);
    // Both contacts are gone: one coin is inactive and the other destroyed.
    EXPECT_EQ(physics().contactCount(), 0u);
    // The hook is still installed, so the hero meets the coin and switches it off again before the
    // coin hears. That is why a single line is expected below.
    coin.setActive(true);
    j.clear();
    w.step();
    EXPECT_EQ(j, (Journal{"Hero met Coin (Untagged)"})) << "switched back on while inside: a new contact";
}

TEST_F(Triggers, ManyCollidersFindOnlyTheRealContacts) {
    // A row of 200 triggers 1.5 units apart, and a body over three of them.
    for (int i = 0; i < 200; ++i) object("T" + std::to_string(i), {static_cast<float>(i) * 1.5f, 0, 0}, true, false);
    auto& hero = object("Hero", {0, 5, 0}, false, true);
    hero.getComponent<BoxCollider2D>()->setSize({4, 1});
    w.step();
    EXPECT_TRUE(j.empty());
    hero.transform().setPosition({150, 0, 0}); // covers 148..152: T99 (148.5), T100 (150), T101 (151.5)
    w.step();
    std::vector<std::string> met;
    for (const auto& line : j) {
        // Both sides write to the journal; a match at position 0 keeps the hero's lines.
        if (line.rfind("Hero met ", 0) == 0) met.push_back(line);
    }
    // The order among the contacts is not under test. Sorting compares text, which puts T100
    // before T99.
    std::sort(met.begin(), met.end());
    EXPECT_EQ(met, (Journal{"Hero met T100 (Untagged)", "Hero met T101 (Untagged)", "Hero met T99 (Untagged)"}));
    // Counts pairs, not sides. The neighbours T98 (up to 147.5) and T102 (from 152.5) stay half a
    // unit clear of the hero.
    EXPECT_EQ(physics().contactCount(), 3u);
}
