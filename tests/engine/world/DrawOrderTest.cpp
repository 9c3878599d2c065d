/*
 * Checks the order in which sprites and their glows reach the renderer, by drawing into a recorder
 * and reading the calls back. A sprite gets a colour made from its id, the fixture remembers the
 * object's name under the same id, and the recorded colours are turned back into a list of names.
 * The glow tests extend that fixture with three stacked sprites and pick out glow calls by their
 * own colour. The last test changes the tree step by step and counts how often the render system
 * walks it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/RecordingRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/world/Camera.h"
#include "engine/world/GlowOutline.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldRenderSystem.h"

using namespace eng;
using eng::testing::HeadlessWorld;
using Call = testsupport::DrawCall;
using testsupport::Op;
using testsupport::RecordingRenderer;

namespace {

// Each sprite gets its own colour, so the recorded calls tell who was drawn.
Color colourOf(int i) { return {static_cast<float>(i) / 16.0f, 0.5f, 0.25f, 1.0f}; }

class DrawOrder : public ::testing::Test {
protected:
    // The clear background paints nothing, so it adds no call to the recording. An orthographic
    // size of 3 shows 6 units over 600 pixels, which makes a unit 100 pixels wide in the glow
    // tests.
    DrawOrder() : w(1.0f / 60.0f, 1, 800, 600), r(800, 600) {
        auto& cam = w.create("Camera").addComponent<Camera>();
        cam.setOrthographicSize(3);
        cam.setBackgroundColor(Color::clear());
    }
    // The id is both the index into names and the source of the colour, so two sprites of one test
    // must not share it. Ids may come in any order: the list grows to fit, and skipped places hold
    // empty names until they are used.
    SpriteRenderer& sprite(GameObject& g, int id) {
        names.resize(std::max<std::size_t>(names.size(), static_cast<std::size_t>(id) + 1));
        names[static_cast<std::size_t>(id)] = g.name();
        return g.addComponent<SpriteRenderer>(SpriteShape::Rectangle, Vec2{1, 1}, colourOf(id));
    }
    // Renders a frame and lists the names in the order of the calls. Calls in a colour that
    // belongs to no id, such as those of a glow, match nothing and are left out.
    std::vector<std::string> drawn() {
        w.engine().render(r);
        std::vector<std::string> out;
        for (const Call& c : r.calls) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (c.color == colourOf(static_cast<int>(i))) out.push_back(names[i]);
            }
        }
        return out;
    }
    HeadlessWorld w;
    RecordingRenderer r;
    std::vector<std::string> names;
};

using Names = std::vector<std::string>;

} // namespace

// The objects are created in an order that differs from the expected one, so creation order alone
// cannot pass. In layer 0 far goes first because of its depth of 3, and high-order goes last
// because 5 beats both depth and place in the tree.
TEST_F(DrawOrder, LayerThenOrderThenDepthThenHierarchy) {
    sprite(w.create("front-layer"), 0).setSortingLayer(1);
    auto& high = sprite(w.create("high-order"), 1);
    high.setSortingOrder(5);
    auto& parent = w.create("parent");
    sprite(parent, 2);
    sprite(parent.createChild("child"), 3);
    sprite(w.create("later-root"), 4);
    auto& far = sprite(w.create("far"), 5);
    far.transform().setPosition({0, 0, 3});
    sprite(w.create("back-layer"), 6).setSortingLayer(-1);
    EXPECT_EQ(drawn(), (Names{"back-layer", "far", "parent", "child", "later-root", "high-order", "front-layer"}));

    // Reordering siblings reorders the drawing; so does a changed sorting order.
    w.create("later-root");
    // An index far beyond the number of roots puts the parent last, and its child moves along. The
    // second later-root has no sprite, so the name still shows up once.
    parent.setSiblingIndex(1 << 20);
    high.setSortingOrder(-1);
    EXPECT_EQ(drawn(), (Names{"back-layer", "high-order", "far", "later-root", "parent", "child", "front-layer"}));
}

TEST_F(DrawOrder, PersistentObjectsDrawBeforeTheScenesOwn) {
    auto& kept = w.create("kept");
    sprite(w.create("scene"), 0);
    sprite(kept, 1);
    // kept was created first and already leads the roots; moving it among the persistent objects
    // must not push it behind the scene.
    DontDestroyOnLoad(kept);
    EXPECT_EQ(drawn(), (Names{"kept", "scene"}));
}

namespace {

class Glow : public DrawOrder {
protected:
    // Sorting orders -1, 0 and 1 fix the places of the three sprites, so a glow call can be
    // located by its index between Behind and Gem. The glow is 10 pixels wide.
    Glow() {
        auto& g = w.create("Gem");
        gem = &sprite(g, 1);
        gem->setSize({2, 1});
        sprite(w.create("Behind"), 0).setSortingOrder(-1);
        sprite(w.create("InFront"), 2).setSortingOrder(1);
        glow = &g.addComponent<GlowOutline>(kGlow, 10.0f);
    }
    // Reads the recorded frame without drawing, so a render has to come first. Alpha is left out
    // of the comparison because it differs between layers and follows the sprite.
    std::vector<Call> glowCalls() {
        std::vector<Call> out;
        for (const Call& c : r.calls) {
            if (c.color.r == kGlow.r && c.color.g == kGlow.g && c.color.b == kGlow.b) out.push_back(c);
        }
        return out;
    }
    static constexpr Color kGlow{0.2f, 0.9f, 1.0f, 1.0f};
    SpriteRenderer* gem = nullptr;
    GlowOutline* glow = nullptr;
};

// Index of the first call in the given colour (or of a glow call when glow is set).
std::size_t firstIndex(const std::vector<Call>& calls, Color c) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].color == c) return i;
    }
    // The size stands for "not found", which is why the caller checks the index against it before
    // using it.
    return calls.size();
}

} // namespace

TEST_F(Glow, DrawnJustBeforeItsSpriteAndAroundIt) {
    w.engine().render(r);
    const auto glows = glowCalls();
    ASSERT_FALSE(glows.empty());
    const std::size_t gemAt = firstIndex(r.calls, colourOf(1));
    const std::size_t behindAt = firstIndex(r.calls, colourOf(0));
    ASSERT_LT(gemAt, r.calls.size());
    // Every glow call sits between the sprite behind and the gem.
    std::size_t i = behindAt + 1;
    for (; i < gemAt; ++i) EXPECT_EQ(r.calls[i].color.b, kGlow.b) << "call " << i;
    // The calls between the two sprites are as many as the glow calls in the whole frame, so none
    // can lie before Behind or after the gem.
    EXPECT_EQ(gemAt - behindAt - 1, glows.size());
    // The gem covers 300..500 x 250..350; the glow reaches 10 px beyond on every side.
    const Rect halo = RecordingRenderer::unionOf(glows);
    EXPECT_NEAR(halo.x, 290, 0.01f);
    EXPECT_NEAR(halo.y, 240, 0.01f);
    EXPECT_NEAR(halo.w, 220, 0.01f);
    EXPECT_NEAR(halo.h, 120, 0.01f);
    for (const Call& c : glows) {
        EXPECT_EQ(c.op, Op::FillRoundedRect);
        EXPECT_LT(c.color.a, 1.0f) << "layers are translucent, so the glow fades outwards";
    }
}

TEST_F(Glow, OnlyWhileEnabledAndWhileItsSpriteIsDrawn) {
    glow->setEnabled(false);
    EXPECT_EQ(drawn(), (Names{"Behind", "Gem", "InFront"}));
    EXPECT_TRUE(glowCalls().empty());
    glow->setEnabled(true);
    w.engine().render(r);
    EXPECT_FALSE(glowCalls().empty());
    gem->setVisible(false);
    w.engine().render(r);
    EXPECT_TRUE(glowCalls().empty()) << "a hidden sprite has no glow";
}

TEST_F(Glow, WidthInWorldUnitsAndShapesGrowAsThemselves) {
    glow->setWidth(0.5f, GlowUnits::World); // 50 px
    gem->setShape(SpriteShape::Circle);
    gem->setSize({1, 1});
    w.engine().render(r);
    const auto glows = glowCalls();
    ASSERT_FALSE(glows.empty());
    for (const Call& c : glows) EXPECT_EQ(c.op, Op::FillCircle);
    EXPECT_NEAR(glows.front().radius, 100.0f, 0.01f) << "50 px sprite radius + 50 px glow, outermost first";
}

TEST_F(Glow, ImageGlowIsAHaloOrATintedSilhouette) {
    gem->setSprite("Sprites/Gem.png");
    w.engine().render(r);
    auto glows = glowCalls();
    ASSERT_FALSE(glows.empty());
    EXPECT_EQ(glows.front().op, Op::FillRoundedRect);
    glow->setImageStyle(GlowImageStyle::Silhouette);
    w.engine().render(r);
    glows = glowCalls();
    ASSERT_FALSE(glows.empty());
    EXPECT_EQ(glows.front().op, Op::Image);
    EXPECT_EQ(glows.front().image, "Sprites/Gem.png");
    // The silhouette is the image itself, drawn larger: 200 px of gem plus 10 px on both sides.
    EXPECT_NEAR(glows.front().rect.w, 220.0f, 0.01f);
}

TEST_F(Glow, FollowsTheSpritesAlphaAndPulses) {
    w.engine().render(r);
    // The first glow call is the same layer in both frames, so its alpha can be compared directly.
    const float full = glowCalls().front().color.a;
    gem->setAlpha(0.5f);
    w.engine().render(r);
    EXPECT_LT(glowCalls().front().color.a, full);
    gem->setAlpha(1.0f);

    glow->setPulse(1.0f, 0.2f); // one beat a second on the real clock
    glow->setEnabled(false);
    glow->setEnabled(true); // the beat starts from here, at full strength
    EXPECT_NEAR(glow->strength(), 1.0f, 1e-4f);
    // Half a beat reaches the low point of 0.2, and the next half, run with the time scale at 0,
    // brings the strength back to 1.
    w.stepSeconds(0.5f);
    EXPECT_NEAR(glow->strength(), 0.2f, 0.01f);
    Time::setTimeScale(0.0f);
    w.stepSeconds(0.5f);
    EXPECT_NEAR(glow->strength(), 1.0f, 0.01f) << "pulses while the game is paused";
    // The scale is set through Time and not through the fixture, so it is put back before another
    // test runs.
    Time::setTimeScale(1.0f);
}

// The places in the tree are kept between frames: a frame in which the tree
// did not change walks nothing, and every kind of change is seen at once.
TEST_F(DrawOrder, TheKeptOrderFollowsEveryChangeOfTheTree) {
    auto& a = w.create("a");
    auto& b = w.create("b");
    auto& holder = w.create("holder");
    sprite(a, 0);
    sprite(b, 1);
    sprite(holder.createChild("held"), 3);
    w.step();
    EXPECT_EQ(drawn(), (Names{"a", "b", "held"}));
    // The count is taken after a first draw has built the order. A later draw with an unchanged
    // tree must leave it as it is.
    const std::size_t walks = w.engine().system<WorldRenderSystem>().rankWalks();
    r.calls.clear();
    a.transform().setPosition({0.5f, 0, 0}); // moving is no change of the tree
    EXPECT_EQ(drawn(), (Names{"a", "b", "held"}));
    EXPECT_EQ(w.engine().system<WorldRenderSystem>().rankWalks(), walks);

    struct Change {
        const char* what;
        std::function<void()> apply;
        Names expected;
    };
    // The changes build on one another, so a row's expected names depend on the rows above it. The
    // teardown stands last because the other lambdas use a, b and holder by reference; b has
    // become a child of a by then and goes with it.
    const std::vector<Change> changes = {
        {"a moved after b among the roots", [&] { a.setSiblingIndex(10); }, {"b", "held", "a"}},
        {"b put under a", [&] { b.setParent(&a); }, {"held", "a", "b"}},
        {"a new sprite before them", [&] {
             auto& c = w.create("c");
             sprite(c, 2);
             c.setSiblingIndex(0);
         }, {"c", "held", "a", "b"}},
        {"a torn down", [&] { Destroy(holder); Destroy(a); }, {"c"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        w.step();
        r.calls.clear();
        EXPECT_EQ(drawn(), c.expected);
    }
}
