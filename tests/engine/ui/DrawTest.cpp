// What the UI asks the renderer to draw: order, rectangles, colours, shapes,
// fills, texts and clips.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;
using uitest::DrawCall;
using uitest::Op;
using uitest::expectRectNear;
using uitest::UiWorld;

// Builds small UI trees, draws them into a recorder instead of a window and compares the recorded
// calls. Where only the order or presence of elements matters, shade hides a number in the red
// channel and shadesDrawn reads it back, so a whole drawing becomes a list such as 1, 2, 3. Other
// tests compare rectangles, which are in screen pixels with y down, while elements are placed in
// canvas units with y up. An element's top edge at y 110 on a 720 high screen is thus expected at
// 610. The recorder holds the calls of the latest draw only.
Color shade(int i) { return Color(static_cast<float>(i) / 10.0f, 0, 0, 1); }

// Adding 0.5 before the cut rounds to the nearest number, so a 3 stored as 0.3 does not come back
// as 2. Only filled rectangles are read; sprites, rings and texts are passed over.
std::vector<int> shadesDrawn(const std::vector<DrawCall>& calls) {
    std::vector<int> out;
    for (const auto& c : calls) {
        if (c.op == Op::FillRect) out.push_back(static_cast<int>(c.color.r * 10.0f + 0.5f));
    }
    return out;
}

TEST(UiDraw, CanvasesInSortingOrderHierarchiesDepthFirstInSiblingOrder) {
    UiWorld ui;
    eng::GameObject& top = ui.world.create("TopCanvas");
    auto& topCanvas = top.addComponent<eng::Canvas>();
    topCanvas.setSortingOrder(2);
    ui.image(top, "T", {100, 100}, {10, 10}, shade(9));

    eng::Image& a = ui.image(ui.canvasObject, "A", {100, 100}, {10, 10}, shade(1));
    ui.image(a.gameObject(), "A1", {5, 5}, {4, 4}, shade(2));
    ui.image(a.gameObject(), "A2", {5, 5}, {4, 4}, shade(3));
    ui.image(ui.canvasObject, "B", {100, 100}, {10, 10}, shade(4));

    ui.draw();
    // The second canvas was given order 2 and comes last. Within the first, A's children follow A
    // before its sibling B has its turn.
    EXPECT_EQ(shadesDrawn(ui.recorder.calls), (std::vector<int>{1, 2, 3, 4, 9}));

    // Moving A behind B takes its children along: 4 now comes before 1, 2, 3. Order -1 puts the
    // other canvas in front of them all in the list, so it is drawn underneath.
    a.gameObject().setSiblingIndex(1);
    topCanvas.setSortingOrder(-1);
    ui.draw();
    EXPECT_EQ(shadesDrawn(ui.recorder.calls), (std::vector<int>{9, 4, 1, 2, 3}));
}

TEST(UiDraw, OnlyActiveEnabledVisibleGraphicsDraw) {
    UiWorld ui;
    eng::Image& hidden = ui.image(ui.canvasObject, "Hidden", {100, 100}, {10, 10}, shade(1));
    eng::Image& disabled = ui.image(ui.canvasObject, "Disabled", {100, 100}, {10, 10}, shade(2));
    eng::Image& parentOff = ui.image(ui.canvasObject, "ParentOff", {100, 100}, {10, 10}, shade(3));
    ui.image(parentOff.gameObject(), "UnderInactive", {5, 5}, {4, 4}, shade(4));
    eng::Image& hiddenParent = ui.image(ui.canvasObject, "HiddenParent", {100, 100}, {10, 10}, shade(5));
    ui.image(hiddenParent.gameObject(), "UnderHidden", {5, 5}, {4, 4}, shade(6));
    hidden.setVisible(false);
    disabled.setEnabled(false);
    parentOff.gameObject().setActive(false);
    hiddenParent.setVisible(false);
    ui.draw();
    // An inactive object takes its children with it, so 3 and 4 are both missing. An invisible
    // graphic drops only itself: 5 is missing but its child 6 is drawn.
    EXPECT_EQ(shadesDrawn(ui.recorder.calls), (std::vector<int>{6})) << "hiding a graphic leaves its children drawn";

    // A disabled canvas draws nothing, not even the one element that was left.
    ui.canvas.setEnabled(false);
    ui.draw();
    EXPECT_TRUE(ui.recorder.calls.empty());
}

TEST(UiDraw, WhatLiesWhollyOffTheScreenIsNotDrawn) {
    UiWorld ui;
    // 1280x720: centres and sizes in canvas units (one pixel each).
    ui.image(ui.canvasObject, "Inside", {640, 360}, {100, 100}, shade(1));
    // Spans x -110 to -10, wholly outside.
    ui.image(ui.canvasObject, "LeftOff", {-60, 360}, {100, 100}, shade(2));
    // Spans x -90 to 10, so a strip of ten pixels is still on the screen and the whole element is
    // drawn.
    ui.image(ui.canvasObject, "LeftEdge", {-40, 360}, {100, 100}, shade(3));
    // Spans y 730 to 830, just above the upper edge at 720.
    ui.image(ui.canvasObject, "Above", {640, 780}, {100, 100}, shade(4));
    ui.image(ui.canvasObject, "RightOff", {1340, 360}, {100, 100}, shade(5));
    // Turned by 45 degrees its corner reaches back onto the screen.
    eng::Image& turned = ui.image(ui.canvasObject, "Turned", {1345, 360}, {100, 100}, shade(6));
    // Unturned, its left edge would be at 1295. Half the diagonal of a 100 by 100 square is about
    // 70.7, so the corner reaches 1274, short of the edge at 1280.
    turned.transform().setRotationZ(45.0f);
    // Off the screen itself, but its shadow falls onto it.
    eng::Image& shadowed = ui.image(ui.canvasObject, "Shadowed", {640, -55}, {100, 100}, shade(7));
    shadowed.gameObject().addComponent<eng::Outline>().setMode(eng::Outline::Mode::Shadow).setDistance({0, 20});
    // A child of an element off the screen that is itself on it.
    eng::Image& parentOff = ui.image(ui.canvasObject, "ParentOff", {-500, 360}, {100, 100}, shade(8));
    eng::RectTransform::of(parentOff.gameObject()).setAnchoredPosition({-500, 360});
    // The parent's left edge is at -550, which puts this child's centre at x 50. Leaving out the
    // parent must therefore not leave out its branch.
    ui.image(parentOff.gameObject(), "Child", {600, 50}, {20, 20}, shade(9));
    ui.draw();
    std::vector<int> drawn = shadesDrawn(ui.recorder.calls);
    std::erase(drawn, 0); // the shadow's own copy
    // Only which elements were drawn matters here, so the list is sorted and repeats are removed
    // before comparing.
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 3, 6, 7, 9}));
}

TEST(UiDraw, AContainerWithoutARectangleLeavesItsBranchOutAndSaysSo) {
    UiWorld ui;
    // Has to exist before the first draw, which is when the message is written.
    eng::Log::Capture log;
    eng::GameObject& plain = ui.canvasObject.createChild("Plain");
    ui.image(plain, "Lost", {100, 100}, {10, 10});
    ui.draw();
    // Drawn a second time to show that the message is not repeated in each frame: the count below
    // stays at 1.
    ui.draw();
    EXPECT_TRUE(ui.recorder.calls.empty());
    EXPECT_EQ(log.count("'Plain' under 'Canvas' has no RectTransform"), 1u);
    // Gives the plain object the rectangle it lacked, and the branch is drawn from then on.
    eng::RectTransform::of(plain).stretch();
    ui.draw();
    EXPECT_EQ(ui.recorder.only(Op::FillRect).size(), 1u);
}

TEST(UiDraw, AlphaIsTheProductOfTheGraphicAndItsCanvasGroups) {
    UiWorld ui;
    eng::GameObject& panel = ui.box(ui.canvasObject, "Panel", {0, 0}, {0, 0}, {500, 500});
    eng::GameObject& inner = ui.box(panel, "Inner", {0, 0}, {0, 0}, {500, 500});
    eng::Image& img = ui.image(inner, "Img", {50, 50}, {20, 20}, Color(1, 1, 1, 0.8f));
    panel.addComponent<eng::CanvasGroup>().setAlpha(0.5f);
    auto& innerGroup = inner.addComponent<eng::CanvasGroup>();
    innerGroup.setAlpha(0.5f);
    ui.draw();
    ASSERT_EQ(ui.recorder.only(Op::FillRect).size(), 1u);
    // 0.8 from the graphic times 0.5 from each of the two groups gives 0.2.
    EXPECT_NEAR(ui.recorder.only(Op::FillRect)[0].color.a, 0.2f, 1e-5f);

    innerGroup.setEnabled(false);
    img.setAlpha(1.0f);
    ui.draw();
    // A disabled group no longer counts, which leaves 1.0 times the outer group's 0.5.
    EXPECT_NEAR(ui.recorder.only(Op::FillRect)[0].color.a, 0.5f, 1e-5f);
    // A pressed button's tint multiplies the colour.
    auto& button = img.gameObject().addComponent<eng::Button>();
    button.pressedColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    // The rectangle is already in screen pixels, so its centre can be used as the pointer's
    // position without turning y round.
    ui.world.pointerDown(eng::RectTransform::of(img.gameObject()).screenRect().center());
    ui.world.step();
    ui.draw();
    EXPECT_NEAR(ui.recorder.only(Op::FillRect)[0].color.r, 0.5f, 1e-5f);
    // The graphic's 1.0, the outer group's 0.5 and the pressed tint's 0.5 multiply to 0.25. Red
    // has no group factor and stays at 0.5.
    EXPECT_NEAR(ui.recorder.only(Op::FillRect)[0].color.a, 0.25f, 1e-5f);
}

TEST(UiDraw, ShapesAndSpritesFillTheirScreenRectangle) {
    UiWorld ui(2560, 1440); // scale 2
    ui.image(ui.canvasObject, "Plain", {100, 100}, {40, 20});
    eng::Image& rounded = ui.image(ui.canvasObject, "Rounded", {300, 100}, {40, 20});
    rounded.setShape(eng::Image::Shape::RoundedRectangle).setCornerRadius(4);
    eng::Image& circle = ui.image(ui.canvasObject, "Circle", {500, 100}, {40, 20});
    circle.setShape(eng::Image::Shape::Circle);
    eng::Image& sprite = ui.image(ui.canvasObject, "Sprite", {700, 100}, {40, 20}, Color(1, 0, 0, 1));
    sprite.setSprite("ui/coin.png");
    sprite.gameObject().transform().setLocalEulerAngles({0, 0, 30});
    ui.draw();

    const auto& calls = ui.recorder.calls;
    ASSERT_EQ(calls.size(), 4u);
    // The element spans x 80 to 120 and y 90 to 110 on the canvas. Its top left corner is
    // therefore (80, 610), doubled to (160, 1220), and its size doubles to 80 by 40.
    expectRectNear(calls[0].rect, Rect{160, 2 * (720 - 110), 80, 40});
    EXPECT_EQ(calls[1].op, Op::FillRoundedRect);
    // The corner radius scales with the canvas too, 4 becoming 8.
    EXPECT_FLOAT_EQ(calls[1].radius, 8.0f);
    EXPECT_EQ(calls[2].op, Op::FillCircle);
    // A circle takes the shorter side as its diameter: 20 units high means a radius of 10, or 20
    // pixels, around a centre at x 1000.
    EXPECT_FLOAT_EQ(calls[2].rect.x, 1000.0f - 20.0f);
    EXPECT_FLOAT_EQ(calls[2].rect.y, 2 * (720 - 100) - 20.0f);
    EXPECT_FLOAT_EQ(calls[2].radius, 20.0f);
    EXPECT_EQ(calls[3].op, Op::Image);
    EXPECT_EQ(calls[3].image, "ui/coin.png");
    EXPECT_EQ(calls[3].color, Color(1, 0, 0, 1));
    EXPECT_NEAR(calls[3].degrees, 30.0f, 1e-3f);
    // Rotated about its centre: the unrotated rectangle is passed.
    expectRectNear(calls[3].rect, Rect{1360, 2 * (720 - 110), 80, 40}, 1e-2f);
}

TEST(UiDraw, FillsDrawRingsFromTwelveOClockAndCutHorizontalBars) {
    UiWorld ui;
    eng::Image& ring = ui.image(ui.canvasObject, "Ring", {200, 200}, {100, 80});
    // The thickness is taken inwards from the outer edge. The shorter side of 80 gives an outer
    // radius of 40, and 40 - 10 leaves an inner one of 30.
    ring.setFillMethod(eng::Image::FillMethod::Radial360).setFillAmount(0.25f).setRingThickness(10);
    eng::Image& bar = ui.image(ui.canvasObject, "Bar", {600, 200}, {200, 20});
    bar.setFillMethod(eng::Image::FillMethod::Horizontal).setFillAmount(0.3f);
    eng::Image& rightBar = ui.image(ui.canvasObject, "RightBar", {600, 100}, {200, 20});
    rightBar.setFillMethod(eng::Image::FillMethod::Horizontal).setFillOrigin(eng::Image::FillOrigin::Right).setFillAmount(0.5f);
    eng::Image& empty = ui.image(ui.canvasObject, "Empty", {900, 100}, {200, 20});
    empty.setFillMethod(eng::Image::FillMethod::Radial360).setFillAmount(0.0f);
    ui.draw();

    const auto& c = ui.recorder.calls;
    // One call for the ring, three for each bar (push, fill, pop) and none for the empty ring.
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].op, Op::FillRing);
    EXPECT_FLOAT_EQ(c[0].rect.x, 200.0f - 40.0f);
    EXPECT_FLOAT_EQ(c[0].rect.y, 520.0f - 40.0f);
    EXPECT_FLOAT_EQ(c[0].radius, 40.0f);
    EXPECT_FLOAT_EQ(c[0].inner, 30.0f);
    EXPECT_FLOAT_EQ(c[0].fill, 0.25f);
    EXPECT_EQ(c[1].op, Op::PushClip);
    // 0.3 of the width of 200 is 60. The bar itself is still drawn at full width, and the clip
    // does the cutting, so the fill amount never squeezes it.
    expectRectNear(c[1].rect, Rect{500, 510, 60, 20});
    EXPECT_EQ(c[2].op, Op::FillRect);
    expectRectNear(c[2].rect, Rect{500, 510, 200, 20});
    EXPECT_EQ(c[3].op, Op::PopClip);
    // Filled from the right, the clip starts halfway along, at 500 + 100, and ends at the bar's
    // right edge at 700.
    expectRectNear(c[4].rect, Rect{600, 610, 100, 20});
    EXPECT_EQ(c[6].op, Op::PopClip);
    // Amounts above one are held at one.
    EXPECT_FLOAT_EQ(eng::Image().setFillAmount(3.0f).fillAmount(), 1.0f);
}

TEST(UiDraw, MasksClipTheirChildrenToTheOverlap) {
    UiWorld ui;
    eng::GameObject& view = ui.box(ui.canvasObject, "View", {0, 0}, {100, 100}, {200, 200});
    view.addComponent<eng::Image>();
    view.addComponent<eng::RectMask>();
    eng::GameObject& inner = ui.box(view, "Inner", {0, 0}, {100, 0}, {200, 200});
    inner.addComponent<eng::RectMask>();
    ui.image(inner, "Deep", {0, 0}, {10, 10});
    ui.draw();
    std::vector<Op> ops;
    for (const auto& call : ui.recorder.calls) ops.push_back(call.op);
    // The view's own image comes before its clip is pushed, so a mask cuts its children but not
    // its own graphic. Each push has its pop, the inner one first.
    EXPECT_EQ(ops, (std::vector<Op>{Op::FillRect, Op::PushClip, Op::PushClip, Op::FillRect, Op::PopClip, Op::PopClip}));
    expectRectNear(ui.recorder.calls[1].rect, Rect{100, 420, 200, 200});
    // The inner box spans x 200 to 400, but the outer clip ends at 300, so only 100 of its 200
    // pixels remain.
    expectRectNear(ui.recorder.calls[2].rect, Rect{200, 420, 100, 200});
}

TEST(UiDraw, OutlinesAndShadowsDrawCopiesBehindTheGraphic) {
    UiWorld ui;
    eng::Image& img = ui.image(ui.canvasObject, "Img", {100, 100}, {10, 10}, Color(1, 1, 1, 0.5f));
    auto& outline = img.gameObject().addComponent<eng::Outline>();
    outline.setEffectColor(Color(0, 0, 1, 1)).setDistance({2, 3});
    ui.draw();
    auto rects = ui.recorder.only(Op::FillRect);
    ASSERT_EQ(rects.size(), 5u);
    // The effect's colour keeps its own red, green and blue, while its alpha is multiplied by the
    // graphic's: 1 times 0.5.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rects[static_cast<std::size_t>(i)].color, Color(0, 0, 1, 0.5f));
    // The graphic itself is at (95, 615). The first copy is moved by (+2, +3) in screen pixels and
    // the fourth by (-2, -3), the opposite corner.
    expectRectNear(rects[0].rect, Rect{97, 618, 10, 10});
    expectRectNear(rects[3].rect, Rect{93, 612, 10, 10});
    EXPECT_EQ(rects[4].color, Color(1, 1, 1, 0.5f));

    outline.setMode(eng::Outline::Mode::Shadow);
    ui.draw();
    rects = ui.recorder.only(Op::FillRect);
    // A shadow is a single copy, at the offset of the outline's first one, followed by the
    // graphic.
    ASSERT_EQ(rects.size(), 2u);
    expectRectNear(rects[0].rect, Rect{97, 618, 10, 10});
}

class Texts : public ::testing::Test {
protected:
    UiWorld ui;
    // On the screen this box spans x 100 to 220 and y 520 to 620, the edges the alignment checks
    // refer to.
    eng::GameObject& box = ui.box(ui.canvasObject, "Label", {0, 0}, {100, 100}, {120, 100});
    eng::Text& text = box.addComponent<eng::Text>();
    // Draws afresh on each call, so the result reflects whatever was set just before. The empty
    // lines of a text have no entry in it.
    std::vector<DrawCall> lines() {
        ui.draw();
        return ui.recorder.only(Op::Text);
    }
};

TEST_F(Texts, LinesBreakAtNewlinesAndStackFromTheAlignedEdge) {
    text.setText("one\ntwo\n\nfour").setFontSize(20).setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Top);
    text.setLineSpacing(1.5f);
    auto l = lines();
    ASSERT_EQ(l.size(), 3u) << "the empty line takes its space but draws nothing";
    const float lineH = 20 * 1.25f * 1.5f; // the recorder's line height times spacing
    EXPECT_EQ(l[0].text, "one");
    EXPECT_EQ(l[2].text, "four");
    EXPECT_EQ(l[0].align, -1);
    expectRectNear(l[0].rect, Rect{100, 520, 120, lineH});
    // The third line drawn is the fourth in the text. At 37.5 a line it starts 112.5 below the
    // top, because the empty line still takes its place.
    EXPECT_NEAR(l[2].rect.y, 520 + 3 * lineH, 1e-3f);

    text.setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Bottom);
    l = lines();
    EXPECT_EQ(l[0].align, 1);
    // Bottom alignment puts the end of the last line on the box's lower edge, 520 + 100.
    EXPECT_NEAR(l[2].rect.y + l[2].rect.h, 620.0f, 1e-3f);

    text.setAlignment(eng::Text::Align::Center, eng::Text::VAlign::Middle).setText("one");
    l = lines();
    EXPECT_NEAR(l[0].rect.y + l[0].rect.h * 0.5f, 570.0f, 1e-3f);
}

TEST_F(Texts, WrappingKeepsEachLineWithinTheWidthAndOverflowDoesNot) {
    // The recorder measures 0.6 * size per character: 12 px at size 20, so 10 characters fit in 125.
    eng::RectTransform::of(box).setSizeDelta({125, 100});
    text.setText("aaaa bbbb cccc dddddddddddddd").setFontSize(20).setWrap(true);
    auto l = lines();
    std::vector<std::string> got;
    for (const auto& c : l) got.push_back(c.text);
    // Nine characters take 108 of the 125, and adding the next word would need 168. The space at a
    // break is dropped, and a word too long for any line is cut after ten characters.
    EXPECT_EQ(got, (std::vector<std::string>{"aaaa bbbb", "cccc", "dddddddddd", "dddd"}));

    text.setWrap(false);
    l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].text, "aaaa bbbb cccc dddddddddddddd");
}

TEST_F(Texts, CharactersAreDrawnAsGivenInDisplayOrder) {
    const std::string shaped = "\xEF\xBA\x8E\xEF\xBB\xA0\xEF\xBA\xB3"; // presentation forms, already in display order
    text.setText(shaped + " 12").setWrap(true);
    auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    // Wrapping goes through the text to look for breaks, yet the bytes must reach the renderer
    // unchanged and in the same order.
    EXPECT_EQ(l[0].text, shaped + " 12");
}

TEST_F(Texts, FontSizeScalesWithTheCanvasAndTheTransform) {
    text.setText("x").setFontSize(20);
    EXPECT_FLOAT_EQ(lines()[0].size, 20.0f);
    eng::Screen::setSize(2560, 1440);
    // Twice the screen height of 720 doubles the size to 40, and the transform's 1.5 below then
    // makes it 60.
    EXPECT_FLOAT_EQ(lines()[0].size, 40.0f);
    box.transform().setLocalScale({1.5f, 1.5f, 1});
    EXPECT_FLOAT_EQ(lines()[0].size, 60.0f);
}

TEST_F(Texts, PreferredWidthGrowsWithTheLongestLineAndUsesTheDrawingRenderer) {
    text.setFontSize(20);
    float last = 0.0f;
    for (const char* s : {"", "1", "12", "1,234", "1,234,567"}) {
        text.setText(s);
        // The small allowance lets the empty text pass with a width of zero; the texts with
        // characters must be strictly wider than the one before.
        EXPECT_GT(text.preferredWidth(), last - 1e-6f) << s;
        if (*s != '\0') {
            EXPECT_GT(text.preferredWidth(), last) << s;
        }
        last = text.preferredWidth();
    }
    text.setText("ab\nabcd\nabc");
    // The longest line has four characters, and at half the font size each they come to 40. After
    // a draw the recorder's 0.6 applies and makes it 48.
    EXPECT_FLOAT_EQ(text.preferredWidth(), 4 * 20 * 0.5f) << "before any drawing: the estimate";
    ui.draw();
    EXPECT_FLOAT_EQ(text.preferredWidth(), 4 * 20 * 0.6f) << "the renderer the UI draws with";
    // Canvas units whatever the screen.
    eng::Screen::setSize(2560, 1440);
    EXPECT_FLOAT_EQ(text.preferredWidth(), 4 * 20 * 0.6f);
    // The height counts all three lines, 25 each at size 20, which makes 75.
    EXPECT_FLOAT_EQ(text.preferredHeight(), 3 * 20 * 1.25f);
}

} // namespace
