/*
 * Loads a small scene with different fields of one component left unset and checks that each gap
 * is logged as an error naming scene, object path, component type and field. Each table row gets a
 * fresh world; the scene builder reads the row while the load runs, and the captured errors are
 * compared with the row's list. The checker is then run directly on the loaded scene and must find
 * the same number of gaps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RefCheck.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

struct Target final : eng::Component {};

// Needs one reference, a non-empty list and a callback; counts its awakes.
struct Needy final : eng::Component {
    eng::Ref<Target> Partner;
    std::vector<eng::Ref<Target>> Crew;
    std::function<void()> OnDone;
    // The order of these calls is the order of the errors, which the test compares by position.
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Partner", Partner).needEach("Crew", Crew).need("OnDone", OnDone);
    }
};

// One row: how the component is wired, then the fields expected in errors, in the order
// requiredRefs names them. An empty list and a list with one dead entry each give a single "Crew".
struct Wiring {
    bool partner, crewEmpty, crewHasDead, onDone;
    std::vector<std::string> missing;
};

} // namespace

TEST(RefCheck, NamesTheSceneTheObjectAndEveryMissingField) {
    const Wiring cases[] = {
        {true, false, false, true, {}},
        {false, false, false, true, {"Partner"}},
        {true, true, false, true, {"Crew"}},
        {true, false, true, true, {"Crew"}},
        {false, true, false, false, {"Partner", "Crew", "OnDone"}},
    };
    for (const Wiring& c : cases) {
        eng::testing::HeadlessWorld w;
        auto& target = w.create("Target").addComponent<Target>();
        eng::Ref<Target> dead(w.create("Gone").addComponent<Target>());
        // The builder only runs at loadSceneNow below, so its by-reference captures see the
        // reference after its object has been destroyed.
        w.engine().registerScene("Shop", [&](eng::Scene& s) {
            auto& parent = s.createRoot("Root");
            auto& g = parent.createChild("Hidden");
            g.setActive(false); // an inactive object is authored too
            auto& n = g.addComponent<Needy>();
            if (c.partner) n.Partner = target;
            if (!c.crewEmpty) n.Crew.emplace_back(target);
            if (c.crewHasDead) n.Crew.emplace_back(dead);
            if (c.onDone) n.OnDone = [] {};
        });
        eng::Destroy(dead->gameObject());
        // Destruction takes effect during the step. Without it the reference would still be alive
        // at load and the crewHasDead row would report nothing.
        w.step();
        eng::Log::Capture cap;
        ASSERT_NE(w.engine().loadSceneNow("Shop", eng::LoadSceneMode::Additive), nullptr);
        std::vector<std::string> errors;
        for (const eng::LogLine& l : cap.lines()) {
            if (l.level == eng::LogLevel::Error) errors.push_back(l.text);
        }
        // Stops here on a mismatch, because the loop below indexes the expected list by error
        // number.
        ASSERT_EQ(errors.size(), c.missing.size()) << (errors.empty() ? "" : errors[0]);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].find("scene 'Shop'"), std::string::npos) << errors[i];
            EXPECT_NE(errors[i].find("Root/Hidden"), std::string::npos) << errors[i];
            EXPECT_NE(errors[i].find("Needy"), std::string::npos) << "the component's type: " << errors[i];
            EXPECT_NE(errors[i].find("has no " + c.missing[i]), std::string::npos) << errors[i];
        }
        const eng::Scene* shop = nullptr;
        for (const auto& s : w.engine().scenes()) {
            if (s->name() == "Shop") shop = s.get();
        }
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(eng::RefCheck::scene(*shop).size(), c.missing.size()) << "the same answer when asked directly";
    }
}
