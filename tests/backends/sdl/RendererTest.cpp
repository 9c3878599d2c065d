// Off-screen drawing: shapes, rings, clipping, images and screenshots, checked
// pixel by pixel on the software renderer's surface.
#include <cmath>
#include <functional>

#include <SDL_image.h>

#include "SdlTestSupport.h"
#include "engine/core/Log.h"

namespace {

using sdltest::OffscreenTest;
using sdltest::Rgba;
using eng::Color;
using eng::Rect;
using eng::Vec2;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The limits leave room for rounding but not for blending: half-transparent red over black has a
// red of about 128 and fails.
bool isRed(const Rgba& p) { return p.r > 240 && p.g < 16 && p.b < 16; }

using RendererTest = OffscreenTest;

// Shapes and text are drawn before the check, so a video start-up hidden in either of them would
// be noticed. This is what lets these tests run on a machine without a display.
TEST_F(RendererTest, NeedsNoVideoSubsystem) {
    renderer->fillCircle({50, 50}, 20, kRed);
    renderer->drawText("abc", {0, 0, 100, 40}, {});
    finish();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(renderer->width(), kW);
    EXPECT_EQ(renderer->height(), kH);
}

// One shape with sample points that must be red and others that must still be background. The
// points keep a pixel or more away from the edges, where soft edges make the colour uncertain.
struct ShapeCase {
    const char* name;
    std::function<void(eng::IRenderer&)> draw;
    std::vector<std::pair<int, int>> inside;
    std::vector<std::pair<int, int>> outside;
};

TEST_F(RendererTest, ShapesCoverTheirAreaOnly) {
    // Some points pin down geometry that is easy to change by accident. The stroke grows inwards:
    // 6 px from x = 40 ends at 46, so 48 is empty. The thick line covers y 95 to 105 and stops at
    // its end points, so x = 15 is empty. For the circle, (63, 63) is about 52 px from the centre,
    // just outside the radius of 50.
    const std::vector<ShapeCase> cases = {
        {"rect", [](eng::IRenderer& r) { r.fillRect({40, 60, 100, 50}, kRed); }, {{90, 85}, {41, 61}, {139, 109}},
         {{38, 85}, {90, 58}, {142, 85}, {90, 112}}},
        // A 30 px corner radius leaves the bounding box's corners empty.
        {"rounded rect", [](eng::IRenderer& r) { r.fillRoundedRect({40, 40, 120, 120}, 30, kRed); },
         {{100, 100}, {100, 41}, {41, 100}, {60, 60}}, {{42, 42}, {158, 42}, {42, 158}, {158, 158}}},
        {"circle", [](eng::IRenderer& r) { r.fillCircle({100, 100}, 50, kRed); }, {{100, 100}, {100, 52}, {148, 100}},
         {{100, 47}, {153, 100}, {63, 63}, {137, 137}}},
        {"stroke", [](eng::IRenderer& r) { r.strokeRect({40, 40, 120, 120}, 6, kRed); }, {{41, 100}, {100, 158}, {158, 41}},
         {{100, 100}, {48, 100}, {100, 36}}},
        {"thick line", [](eng::IRenderer& r) { r.drawLine({20, 100}, {180, 100}, 10, kRed); }, {{100, 100}, {100, 96}, {25, 103}},
         {{100, 90}, {100, 110}, {15, 100}, {185, 100}}},
        {"diagonal line", [](eng::IRenderer& r) { r.drawLine({20, 20}, {180, 180}, 8, kRed); }, {{100, 100}, {50, 50}},
         {{100, 80}, {80, 100}}},
    };
    for (const auto& c : cases) {
        // Starts from a clean background, or the shape of the case before would colour points that
        // must be empty.
        renderer->beginFrame(sdltest::kBackground);
        c.draw(*renderer);
        SDL_Surface* s = finish();
        for (auto [x, y] : c.inside) EXPECT_TRUE(isRed(sdltest::pixel(s, x, y))) << c.name << " at " << x << "," << y;
        for (auto [x, y] : c.outside) EXPECT_TRUE(sdltest::isBackground(sdltest::pixel(s, x, y))) << c.name << " at " << x << "," << y;
    }
}

// Half-transparent red over opaque blue gives 0.5 * 255, about 128, for both channels. The circle
// is checked as well as the rectangle because a shape put together from overlapping parts would
// blend twice and reach a red of about 191.
TEST_F(RendererTest, AlphaBlendsOverWhatIsThere) {
    renderer->fillRect({0, 0, 200, 200}, Color(0.0f, 0.0f, 1.0f, 1.0f));
    renderer->fillRect({50, 50, 100, 100}, Color(1.0f, 0.0f, 0.0f, 0.5f));
    renderer->fillCircle({20, 20}, 10, Color(1.0f, 0.0f, 0.0f, 0.5f));
    const Rgba rect = at(100, 100);
    EXPECT_NEAR(rect.r, 128, 3);
    EXPECT_NEAR(rect.b, 127, 3);
    const Rgba circle = at(20, 20);
    EXPECT_NEAR(circle.r, 128, 3);
    EXPECT_NEAR(circle.b, 127, 3);
}

// One drawing sequence with two expected counts, as the same draws are run with both settings of
// setBlendSwitchesCost.
struct BlendSwitchCase {
    const char* name;
    std::function<void(eng::IRenderer&)> draw;
    long long switches;        // where a change of blend mode costs (GL)
    long long softwareSwitches; // where it does not: every opaque draw unblended
};

// An opaque draw looks the same blended or not: where changing the mode costs,
// a small one keeps the mode of the draw before it, and only a large one is
// worth the change to unblended.
TEST_F(RendererTest, OpaqueDrawsChangeTheBlendModeOnlyWhereItPays) {
    const Color glass{0.0f, 0.0f, 1.0f, 0.5f};
    // A frame's first call is not counted, which explains the numbers. In the first case without
    // cost, glass is free, red switches to unblended and glass back again: 2. The rounded
    // rectangle alone gives 1 there, from its unblended body to its blended edge, but 0 with cost,
    // since its small body stays blended.
    const std::vector<BlendSwitchCase> cases = {
        {"small opaque between translucent fills",
         [&](eng::IRenderer& r) {
             r.fillRect({0, 0, 50, 50}, glass);
             r.fillRect({10, 10, 20, 20}, kRed);
             r.fillRect({0, 0, 50, 50}, glass);
         },
         0, 2},
        {"large opaque after a translucent fill",
         [&](eng::IRenderer& r) {
             r.fillRect({0, 0, 50, 50}, glass);
             r.fillRect({0, 0, 200, 200}, kRed);
         },
         1, 1},
        {"small opaque after a large opaque stays unblended",
         [&](eng::IRenderer& r) {
             r.fillRect({0, 0, 200, 200}, kRed);
             r.fillRect({10, 10, 20, 20}, kRed);
         },
         0, 0},
        {"a small opaque shape and its soft edge", [&](eng::IRenderer& r) { r.fillRoundedRect({10, 10, 40, 30}, 6, kRed); }, 0, 1},
        {"a large opaque shape, then its soft edge", [&](eng::IRenderer& r) { r.fillCircle({100, 100}, 90, kRed); }, 1, 1},
    };
    for (bool costs : {true, false}) {
        renderer->setBlendSwitchesCost(costs);
        for (const auto& c : cases) {
            renderer->beginFrame(sdltest::kBackground);
            // The same start for every case: the draw before is a blended one.
            renderer->fillRect({0, 0, 1, 1}, glass);
            // A new frame keeps the first draw of the case from being counted as a switch, while
            // the renderer stays in the blended mode the warm-up draw left behind.
            renderer->beginFrame(sdltest::kBackground);
            // The tally runs on across frames, so only the difference says what this case did.
            const long long before = renderer->tally().blendSwitches();
            c.draw(*renderer);
            EXPECT_EQ(renderer->tally().blendSwitches() - before, costs ? c.switches : c.softwareSwitches) << c.name;
        }
    }
    // Back to the setting where switches cost, so that the small square below is really drawn
    // blended.
    renderer->setBlendSwitchesCost(true);
    // Drawn blended, a small opaque square over glass is still exactly its colour.
    renderer->beginFrame(sdltest::kBackground);
    renderer->fillRect({0, 0, 50, 50}, glass);
    renderer->fillRect({10, 10, 20, 20}, kRed);
    const Rgba inside = at(20, 20);
    // Compared exactly, without a tolerance: at an alpha of 1 blending takes nothing from the
    // glass beneath. If this failed, keeping the blended mode for small opaque draws would change
    // the picture.
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(inside.b, 0);
}

// The tally is what the window figures report: pixels count only on the
// screen, and a frame's first call switches nothing.
TEST_F(RendererTest, TheTallyCountsWhatReachesTheScreen) {
    const sdl::DrawTally& t = renderer->tally();
    renderer->beginFrame(sdltest::kBackground);
    // Counts only grow, so each check compares with a value taken beforehand.
    const double pixels = t.pixels();
    // The rectangle reaches from x = 100 to 300, but the screen ends at 200, so 100 x 100 of its
    // 200 x 100 pixels count.
    renderer->fillRect({100, 0, 200, 100}, kRed);   // half of it on the 200 px screen
    renderer->fillRect({300, 300, 50, 50}, kRed);   // none of it
    EXPECT_DOUBLE_EQ(t.pixels() - pixels, 100.0 * 100.0);
    renderer->fillRect({0, 0, 10, 10}, Color(0, 0, 1, 0.5f));
    // Taken after a translucent draw, so the opaque draw that opens the next frame does change the
    // mode. The change falls between two frames and must not be counted.
    const long long switches = t.blendSwitches();
    const long long calls = t.calls();
    renderer->beginFrame(sdltest::kBackground);
    renderer->fillRect({0, 0, 200, 200}, kRed);
    EXPECT_EQ(t.blendSwitches(), switches) << "the last call of one frame and the first of the next";
    // Exactly one more call, so clearing the screen in beginFrame is not counted as a draw.
    EXPECT_EQ(t.calls(), calls + 1);
}

// With a radius of 60.5 the edge crosses the diagonal about 43 steps from the centre (60.5 /
// 1.414), well within the 100 steps walked below.
TEST_F(RendererTest, ShapeEdgesAreSoft) {
    renderer->fillCircle({100, 100}, 60.5f, kRed);
    SDL_Surface* s = finish();
    // Along a diagonal the edge passes through pixels that are partly covered.
    int partial = 0;
    for (int i = 0; i < 100; ++i) {
        const int r = sdltest::pixel(s, 100 + i, 100 + i).r;
        // Counts a pixel whose red is neither near none nor near full. One is enough, as a hard
        // edge would give none.
        partial += (r > 20 && r < 235) ? 1 : 0;
    }
    EXPECT_GE(partial, 1);
}

// A point at mid-radius, `degrees` clockwise from 12 o'clock.
std::pair<int, int> onRing(float degrees) {
    // Sine for x and minus cosine for y, because y grows downwards: 0 degrees gives (100, 40), the
    // top, and 90 gives (160, 100), the right. The radius of 60 is halfway between the ring's 40
    // and 80, so a sample depends on the angle alone.
    const float a = degrees * eng::kDeg2Rad;
    return {static_cast<int>(std::lround(100.0f + 60.0f * std::sin(a))), static_cast<int>(std::lround(100.0f - 60.0f * std::cos(a)))};
}

// A fill of 0.25 covers 0 to 90 degrees. Samples stay at least 5 degrees away from where a partial
// fill starts and ends. The full ring is also sampled at 0 and 359, where a gap would show if the
// ends did not meet, and a fill of 0 must draw nothing.
TEST_F(RendererTest, RingFillRunsClockwiseFromTwelve) {
    struct Case {
        // Fraction of a full turn, from 0 to 1.
        float fill;
        std::vector<float> covered;
        std::vector<float> empty;
    };
    const std::vector<Case> cases = {
        {0.25f, {5, 45, 85}, {95, 135, 180, 270, 315, 355}},
        {0.5f, {10, 90, 170}, {190, 270, 350}},
        {0.75f, {100, 200, 260}, {280, 300, 350}},
        {1.0f, {0, 90, 180, 270, 359}, {}},
        {0.0f, {}, {0, 90, 180, 270}},
    };
    for (const auto& c : cases) {
        renderer->beginFrame(sdltest::kBackground);
        renderer->fillRing({100, 100}, 80, 40, c.fill, kRed);
        SDL_Surface* s = finish();
        for (float deg : c.covered) {
            auto [x, y] = onRing(deg);
            EXPECT_TRUE(isRed(sdltest::pixel(s, x, y))) << "fill " << c.fill << " at " << deg << " degrees";
        }
        for (float deg : c.empty) {
            auto [x, y] = onRing(deg);
            EXPECT_TRUE(sdltest::isBackground(sdltest::pixel(s, x, y))) << "fill " << c.fill << " at " << deg << " degrees";
        }
        // Checked for every fill, as the full ring must keep its hole too.
        EXPECT_TRUE(sdltest::isBackground(sdltest::pixel(s, 100, 100))) << "the hole of fill " << c.fill;
    }
}

// Half a turn clockwise from twelve is the right half. The point (130, 100) is only 30 px from the
// centre, which the 40 px hole of the ring test would have left empty; its mirror image on the
// left stays background.
TEST_F(RendererTest, PieWithoutInnerRadiusFillsTheCentre) {
    renderer->fillRing({100, 100}, 80, 0, 0.5f, kRed);
    EXPECT_TRUE(isRed(at(130, 100)));
    EXPECT_TRUE(sdltest::isBackground(at(70, 100)));
}

// The outer clip covers 20 to 120 and the inner one 60 to 160. So (125, 90) lies only in the inner
// clip and (50, 50) only in the outer one, and both must stay empty. If the inner clip replaced
// the outer one, the first would be red.
TEST_F(RendererTest, ClipsNestAndRestore) {
    renderer->pushClip({20, 20, 100, 100});
    renderer->pushClip({60, 60, 100, 100}); // the intersection: 60..120
    renderer->fillRect({0, 0, 200, 200}, kRed);
    // Must bring back the outer clip, not remove clipping: the circle at (170, 30) would otherwise
    // appear.
    renderer->popClip();
    renderer->fillCircle({30, 30}, 5, kRed); // inside the outer clip
    renderer->fillCircle({170, 30}, 5, kRed); // outside it
    renderer->popClip();
    renderer->fillRect({180, 180, 10, 10}, kRed); // no clip left
    SDL_Surface* s = finish();
    EXPECT_TRUE(isRed(sdltest::pixel(s, 90, 90)));
    EXPECT_TRUE(sdltest::isBackground(sdltest::pixel(s, 125, 90)));
    EXPECT_TRUE(sdltest::isBackground(sdltest::pixel(s, 50, 50)));
    EXPECT_TRUE(isRed(sdltest::pixel(s, 30, 30)));
    EXPECT_TRUE(sdltest::isBackground(sdltest::pixel(s, 170, 30)));
    EXPECT_TRUE(isRed(sdltest::pixel(s, 185, 185)));
}

// The clips 0 to 50 and 100 to 150 have no common area. An empty intersection has to mean that
// nothing is drawn, for text as well as shapes, and must not be taken for having no clip. Each
// push still needs its own pop.
TEST_F(RendererTest, DisjointClipsDrawNothing) {
    renderer->pushClip({0, 0, 50, 50});
    renderer->pushClip({100, 100, 50, 50});
    renderer->fillRect({0, 0, 200, 200}, kRed);
    renderer->drawText("abc", {0, 0, 200, 200}, {});
    renderer->popClip();
    renderer->popClip();
    EXPECT_EQ(sdltest::inkIn(finish(), 0, 0, kW, kH), 0);
}

// Writes a PNG into the content folder: the top half `top`, the bottom half
// `bottom`, or, when `leftRight`, the left and right halves.
void writePng(const std::filesystem::path& file, SDL_Color top, SDL_Color bottom, bool leftRight = false) {
    sdl::Ptr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // and its own checks fail later.
    ASSERT_TRUE(s);
    const SDL_Rect first = leftRight ? SDL_Rect{0, 0, 8, 16} : SDL_Rect{0, 0, 16, 8};
    const SDL_Rect second = leftRight ? SDL_Rect{8, 0, 8, 16} : SDL_Rect{0, 8, 16, 8};
    SDL_FillRect(s.get(), &first, SDL_MapRGBA(s->format, top.r, top.g, top.b, top.a));
    SDL_FillRect(s.get(), &second, SDL_MapRGBA(s->format, bottom.r, bottom.g, bottom.b, bottom.a));
    // Saving does not create folders, and "sprites" does not exist yet in a new content folder.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0);
}

constexpr SDL_Color kPngRed{255, 0, 0, 255};
constexpr SDL_Color kPngBlue{0, 0, 255, 255};

TEST_F(RendererTest, ImagesStretchTintMirrorAndRotate) {
    sdltest::ContentRoot root("images");
    writePng(root.dir() / "sprites/updown.png", kPngRed, kPngBlue);
    writePng(root.dir() / "sprites/leftright.png", kPngRed, kPngBlue, true);
    // Covers 40 to 160 with its centre at (100, 100), so the 16 px image is stretched 7.5 times.
    // The samples lie 10 px inside the middle of each side, far from the line between the two
    // colours.
    const Rect dest{40, 40, 120, 120};

    struct Case {
        const char* name;
        std::function<void()> draw;
        // An entry left as {} has an alpha of 0 and is skipped by expectNear. The up-down image
        // has its colour boundary at the left and right sample points, so those would give no
        // dependable colour.
        Rgba top, bottom, left, right; // at (100, 50), (100, 150), (50, 100), (150, 100)
    };
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, dimRed{128, 0, 0, 255}, dimBlue{0, 0, 128, 255};
    const std::vector<Case> cases = {
        {"plain", [&] { renderer->drawImage("sprites/updown.png", dest, 0, Color::white()); }, red, blue, {}, {}},
        {"no extension", [&] { renderer->drawImage("sprites/updown", dest, 0, Color::white()); }, red, blue, {}, {}},
        {"tinted", [&] { renderer->drawImage("sprites/updown.png", dest, 0, Color(0.5f, 0.5f, 0.5f, 1.0f)); }, dimRed, dimBlue, {}, {}},
        // Counter-clockwise on screen: the image's top ends up on the left.
        {"rotated 90", [&] { renderer->drawImage("sprites/updown.png", dest, 90, Color::white()); }, {}, {}, red, blue},
        {"mirrored", [&] { renderer->drawImageMirrored("sprites/leftright.png", dest, 0, Color::white()); }, {}, {}, blue, red},
    };
    auto expectNear = [](const Rgba& got, const Rgba& want, const char* name, const char* where) {
        if (want.a == 0) return;
        EXPECT_NEAR(got.r, want.r, 3) << name << " " << where;
        EXPECT_NEAR(got.b, want.b, 3) << name << " " << where;
    };
    for (const auto& c : cases) {
        renderer->beginFrame(sdltest::kBackground);
        c.draw();
        SDL_Surface* s = finish();
        expectNear(sdltest::pixel(s, 100, 50), c.top, c.name, "top");
        expectNear(sdltest::pixel(s, 100, 150), c.bottom, c.name, "bottom");
        expectNear(sdltest::pixel(s, 50, 100), c.left, c.name, "left");
        expectNear(sdltest::pixel(s, 150, 100), c.right, c.name, "right");
        EXPECT_TRUE(sdltest::isBackground(sdltest::pixel(s, 20, 20))) << c.name;
    }
    // The cache goes by the path as it was written, so the same file asked for with and without
    // its extension takes two entries. Tint, angle and mirroring add none: five draws give three.
    EXPECT_EQ(renderer->cachedImages(), 3u); // updown, updown without extension, leftright
}

TEST_F(RendererTest, MissingImageDrawsAPlaceholderAndLogsOnce) {
    sdltest::ContentRoot root("missing");
    eng::Log::Capture log;
    // Game code asks for a missing image again every frame, so the failure has to be remembered;
    // logging on each try would give three lines here.
    for (int frame = 0; frame < 3; ++frame) {
        renderer->beginFrame(sdltest::kBackground);
        renderer->drawImage("sprites/nothing-here.png", {40, 40, 120, 120}, 0, Color::white());
    }
    const Rgba p = at(100, 60); // off the placeholder's cross
    // Strong red and blue with little green is magenta, which shows that a placeholder was drawn,
    // not nothing at all.
    EXPECT_GT(p.r, 200);
    EXPECT_LT(p.g, 40);
    EXPECT_GT(p.b, 200);
    EXPECT_EQ(log.count("sprites/nothing-here.png"), 1u);
}

TEST_F(RendererTest, ImagePathsStayBelowTheContentRoot) {
    // The root is a nested folder so that its parent, where the forbidden image goes, still
    // belongs to this test.
    sdltest::ContentRoot root("escape/inner");
    // The image really exists and is plain red. A renderer that followed the path would show red,
    // so the test cannot pass just because the file is missing.
    writePng(root.dir().parent_path() / "outside.png", kPngRed, kPngRed);
    eng::Log::Capture log;
    renderer->drawImage("../outside.png", {40, 40, 120, 120}, 0, Color::white());
    // The magenta placeholder does not count as red, because isRed also demands a low blue.
    EXPECT_FALSE(isRed(at(100, 60)));
    EXPECT_TRUE(log.contains("'..' is not allowed"));
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrame) {
    // Only the left half is painted, so the saved picture also shows that the sides are not
    // swapped.
    renderer->fillRect({0, 0, 100, 200}, kRed);
    finish();
    const std::filesystem::path file = std::filesystem::path(TEST_TMP_DIR) / "shot.png";
    std::filesystem::create_directories(file.parent_path());
    // Removes the file of an earlier run; otherwise a save that wrote nothing could go unnoticed
    // when the old picture is loaded below.
    std::filesystem::remove(file);
    ASSERT_TRUE(renderer->saveScreenshot(file));
    sdl::Ptr<SDL_Surface> back(IMG_Load(file.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, kW);
    EXPECT_EQ(back->h, kH);
    // A loaded PNG may have a different pixel layout, so it is converted to a fixed one before its
    // pixels are read.
    sdl::Ptr<SDL_Surface> argb(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_TRUE(isRed(sdltest::pixel(argb.get(), 50, 100)));
    EXPECT_TRUE(sdltest::isBackground(sdltest::pixel(argb.get(), 150, 100)));
}

// A failed save is reported by the return value and a log line, so callers must check the result.
// The missing folder is not created for them.
TEST_F(RendererTest, ScreenshotToAnUnwritablePlaceFails) {
    eng::Log::Capture log;
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-folder/x/shot.png"));
    EXPECT_TRUE(log.contains("screenshot: cannot write"));
}

} // namespace
