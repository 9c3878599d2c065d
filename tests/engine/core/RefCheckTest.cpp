/*
 * Loads scenes whose components declare required references and checks what follows when a builder
 * leaves some unset. The first test loads a scene directly and matches the logged errors with the
 * fields left out. The second asks for a load, runs frames and follows the refusal on to a
 * fallback scene, to nothing at all, or to a quit request. The scene builders capture the case's
 * locals by reference, so those must stay alive for the load.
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
    void requiredRefs(eng::RefCheck& check) const override {
        // The order of this chain is the order of the errors, and the first test compares them by
        // position. A new field goes into the chain and into the expected lists at the same place.
        check.need("Partner", Partner).needEach("Crew", Crew).need("OnDone", OnDone);
    }
};

// One row: which fields the builder fills and which names must be reported. An empty Crew and a
// Crew with one dead entry beside a live one both give a single "Crew" error.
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
        // The reference is followed here while its target still lives; the step then frees the
        // object, so the load below finds a reference that was set once but is dead.
        eng::Destroy(dead->gameObject());
        w.step();
        eng::Log::Capture cap;
        const eng::Scene* shop = w.engine().loadSceneNow("Shop", eng::LoadSceneMode::Additive);
        std::vector<std::string> errors;
        for (const eng::LogLine& l : cap.lines()) {
            // Only errors with "has no " count as reports of a field; other lines logged during
            // the load do not disturb the comparison.
            if (l.level == eng::LogLevel::Error && l.text.find("has no ") != std::string::npos) errors.push_back(l.text);
        }
        // Stops the test on a mismatch, because the loop below indexes c.missing by the position
        // of the error.
        ASSERT_EQ(errors.size(), c.missing.size()) << (errors.empty() ? "" : errors[0]);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].find("scene 'Shop'"), std::string::npos) << errors[i];
            EXPECT_NE(errors[i].find("Root/Hidden"), std::string::npos) << errors[i];
            EXPECT_NE(errors[i].find("Needy"), std::string::npos) << "the component's type: " << errors[i];
            EXPECT_NE(errors[i].find("has no " + c.missing[i]), std::string::npos) << errors[i];
        }
        EXPECT_EQ(shop == nullptr, !c.missing.empty()) << "a scene opens only when wired in full";
        EXPECT_EQ(w.engine().findScene("Shop") == nullptr, !c.missing.empty()) << "a refused scene is not left loaded";
    }
}

namespace {

// Counts every hook it gets; `Partner` is required.
struct Watched final : eng::Component {
    eng::Ref<Target> Partner;
    // Points at a counter of the test. The builder has to set it before a hook runs, as every hook
    // writes through it unchecked.
    int* hooks = nullptr;
    void requiredRefs(eng::RefCheck& check) const override { check.need("Partner", Partner); }
    void awake() override { ++*hooks; }
    void onEnable() override { ++*hooks; }
    void start() override {
        ++*hooks;
        (void)Partner->gameObject(); // faults on a dropped wire
    }
    void update() override { ++*hooks; }
    // Counted as well, so that tearing down a refused scene shows up if it calls the hook on
    // components that never awoke.
    void onDestroy() override { ++*hooks; }
};
// Counts its frames; needs nothing.
struct Ticker final : eng::Component {
    // Has no requirement of its own, so a count of zero in the refused shop shows that the refusal
    // covers the whole scene and not just the unwired component.
    int* frames = nullptr;
    void update() override { ++*frames; }
};

} // namespace

TEST(RefCheck, AnUnwiredSceneNeverRunsAndTheGameGoesToItsFallback) {
    // One row of the load: whether the shop loses its wire, which scene stands in for it, and
    // whether that scene is unwired too. The fallback must not be null, since its first character
    // is read below.
    struct Case {
        const char* name;
        bool dropTheWire;
        const char* fallback; // "" for none
        bool menuBroken;
    };
    const Case cases[] = {
        {"wired in full: the shop opens and runs", false, "Menu", false},
        {"a dropped wire: the shop is refused, the menu opens", true, "Menu", false},
        {"a dropped wire and no fallback: nothing else opens", true, "", false},
        {"the fallback refused too: the game ends", true, "Menu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::HeadlessWorld w;
        int shopHooks = 0, shopFrames = 0, menuFrames = 0;
        w.engine().registerScene("Shop", [&](eng::Scene& s) {
            auto& root = s.createRoot("Shop");
            auto& partner = root.createChild("Partner").addComponent<Target>();
            auto& watched = root.createChild("Seller").addComponent<Watched>();
            watched.hooks = &shopHooks;
            if (!c.dropTheWire) watched.Partner = partner;
            root.createChild("Clock").addComponent<Ticker>().frames = &shopFrames;
        });
        w.engine().registerScene("Menu", [&](eng::Scene& s) {
            auto& root = s.createRoot("Menu");
            root.addComponent<Ticker>().frames = &menuFrames;
            // This component never gets a Partner, which makes the menu refusable. It shares the
            // shop's counter, so one check for zero covers the hooks of both scenes.
            if (c.menuBroken) root.addComponent<Watched>().hooks = &shopHooks;
        });
        w.engine().setRefusedSceneFallback(c.fallback);

        eng::Log::Capture cap;
        // True is expected in every row, even where the shop is refused later: the result says
        // that the request was taken, not that the scene opened. The steps leave frames for the
        // refusal and the fallback.
        ASSERT_TRUE(w.engine().loadScene("Shop"));
        w.step(5);

        bool located = false;
        for (const eng::LogLine& l : cap.lines()) {
            // One single line has to carry both the object's path and the field; two separate
            // errors with a part each would not do.
            located = located || (l.level == eng::LogLevel::Error && l.text.find("scene 'Shop': Shop/Seller") != std::string::npos &&
                                  l.text.find("has no Partner") != std::string::npos);
        }
        const eng::Scene* active = w.engine().activeScene();
        if (!c.dropTheWire) {
            EXPECT_FALSE(located);
            EXPECT_GT(shopFrames, 0);
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active->name(), "Shop");
            continue;
        }
        EXPECT_TRUE(located) << "the error names the scene, the object and the field";
        EXPECT_EQ(shopHooks, 0) << "no hook of a refused scene runs (nor of a refused fallback)";
        EXPECT_EQ(shopFrames, 0) << "nothing of the refused scene runs, wired or not";
        EXPECT_EQ(w.engine().findScene("Shop"), nullptr);
        // With "Menu" and a whole menu this is true; with "" or a broken menu it is false, and
        // then the menu must not have run a single frame.
        const bool menuOpens = *c.fallback != '\0' && !c.menuBroken;
        EXPECT_EQ(menuFrames > 0, menuOpens);
        if (menuOpens) {
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active->name(), "Menu");
        }
        // The row without a fallback expects no quit either: there c.menuBroken is false, and the
        // game goes on with the shop refused.
        EXPECT_EQ(eng::Application::quitRequested(), c.menuBroken) << "only a refused fallback ends the game";
    }
}
