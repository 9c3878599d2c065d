// The conversation screen drawn for real through the SDL off-screen renderer:
// a tutorial line with its speaker and two lines of Persian over a shop, and
// the check that every tutorial line fits its panel on wide and narrow
// screens. The picture goes to the build folder, and also to
// $CONVERSATION_SCREENSHOT when set (docs/conversation.png is made that way).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "backends/sdl/SdlRenderer.h"
#include "scenes/dialogue/Conversation.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/MainManager.h"
#include "game/dialogue/ConversationAvatar.h"
#include "game/dialogue/ConversationData.h"
#include "game/dialogue/ConversationBacklog.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/ConversationVision.h"
#include "game/text/GameFont.h"
#include "game/text/PersianLang.h"

using namespace game::Conversation;
using content::ui::addPanel;
using content::ui::makeFill;
using content::ui::makeRect;

namespace {

// Plays conversations in a headless world, draws them through an off-screen SDL renderer and
// judges the result by counting pixels, by comparing screen rectangles, or by measuring text
// against its box. The order matters: the world is built and stepped once, the conversation is
// brought to the wanted line by steps and taps, and only then is a frame rendered. World and
// renderer get the same size, so a widget's screen rectangle can be read directly as pixel rows
// and columns. The fit test takes a shorter path and opens the panels itself, line by line,
// without playing anything.
struct Rgb {
    int r, g, b;
};

// Rows are found through the pitch, because a surface may pad its rows beyond width times bytes
// per pixel. The bytes go into a zeroed 32-bit value, so formats with fewer than four bytes leave
// no stray bits for SDL_GetRGB. There is no bounds check: x and y must lie inside the surface.
Rgb pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// A shop wall with shelves and a counter, so the panels are seen over a scene.
void buildShop(eng::GameObject& g) {
    g.addComponent<eng::Canvas>().setReferenceResolution({1280, 720}).setMatchWidthOrHeight(1.0f);
    addPanel(makeFill(g, "Wall"), eng::Color::hex(0xE9D3A8), 0);
    const eng::Color goods[] = {eng::Color::hex(0xC7373F), eng::Color::hex(0x1F9E96), eng::Color::hex(0xF2A93B),
                                eng::Color::hex(0x3D5FA8), eng::Color::hex(0x7A3E6B)};
    for (int shelf = 0; shelf < 3; ++shelf) {
        // The shelves sit at 560, 430 and 300, so the lowest is still clear of the counter, which
        // ends at 150.
        const float y = 560.0f - shelf * 130.0f;
        addPanel(makeRect(g, "Shelf", {0.0f, 0.0f}, {80.0f, y}, {1120, 16}), eng::Color::hex(0x8A4B2A), 4);
        for (int i = 0; i < 14; ++i) {
            // Each good starts at y + 16, the thickness of the shelf, so it stands on it. The last
            // one starts at 100 + 13 * 78 = 1114 and ends at 1172, inside the shelf's right edge
            // at 1200. Heights cycle through 70, 58 and 46, and adding the shelf number to the
            // colour index shifts the colours by one from shelf to shelf.
            addPanel(makeRect(g, "Good", {0.0f, 0.0f}, {100.0f + i * 78.0f, y + 16}, {58, 70 - (i % 3) * 12.0f}), goods[(i + shelf) % 5], 8);
        }
    }
    addPanel(makeRect(g, "Counter", {0.0f, 0.0f}, {0, 0}, {1280, 150}), eng::Color::hex(0x6B3A22), 0);
}

// The system pointer refers to an object living in the world member, so it is good only as long as
// the Shot is. The constructor's builder fills it in while the Core object is being made, and one
// step follows before a test gets to use it.
struct Shot {
    eng::testing::HeadlessWorld world{1.0f / 60.0f, 7, 1280, 720};
    ConversationSystem* system = nullptr;

    Shot() {
        world.instantiate([](eng::GameObject& g) { buildShop(g); }, "Shop");
        world.instantiate(
            [this](eng::GameObject& g) {
                g.addComponent<PersianLang>();
                system = &content::buildConversation(g);
            },
            "Core");
        world.step();
    }
};

} // namespace

TEST(ConversationScreenshot, ATutorialLineWithItsSpeakerAndTwoLinesOfPersian) {
    Shot shot;
    auto data = ConversationData::Load("conversations/Tip01");
    ASSERT_NE(data, nullptr);
    ConversationSystem& sys = *shot.system;
    sys.PlayConversation(data);
    // Touch through to the third line (Farid, two lines long).
    while (sys.CurrentLine() < 2) {
        // A tap is sent only once the line is fully typed, and the null check covers moments with
        // no current panel. The limit of 2000 makes a stuck line fail the test instead of hanging
        // it.
        ASSERT_TRUE(shot.world.stepUntil([&] { return sys.CurrentVision() && sys.CurrentVision()->messageShowEnd; }, 2000));
        shot.world.tap({640, 360});
    }
    ConversationVision* panel = nullptr;
    // The loop above ends as soon as line index 2 is current, when its text may still be typing.
    // The panel is fetched again on every check, so it ends up as the one that really shows the
    // finished line.
    ASSERT_TRUE(shot.world.stepUntil([&] {
        panel = sys.CurrentVision();
        return panel != nullptr && panel->messageShowEnd;
    }, 2000));
    shot.world.stepSeconds(0.4f); // the face moves on a little
    ASSERT_EQ(panel, sys.LeftVision.get());
    ASSERT_NE(panel->MyText->text().find('\n'), std::string::npos) << "two lines";

    auto renderer = sdl::SdlRenderer::createOffscreen(1280, 720, GameFont::file());
    ASSERT_NE(renderer, nullptr);
    // Capturing starts just before the render, so an error logged while drawing fails the test
    // even when the picture looks plausible.
    eng::Log::Capture log;
    shot.world.engine().render(*renderer);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;

    // The picture is saved before the pixel checks, so a failed check still leaves an image to
    // look at.
    const auto out = std::filesystem::path(TEST_TMP_DIR) / "conversation.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(renderer->saveScreenshot(out));
    if (const char* extra = std::getenv("CONVERSATION_SCREENSHOT")) {
        ASSERT_TRUE(renderer->saveScreenshot(extra));
    }

    SDL_Surface* s = renderer->surface();
    ASSERT_NE(s, nullptr);
    // The text: light letters on the dark bubble, in two bands of rows with a gap between.
    const eng::Rect text = eng::RectTransform::of(panel->MyText->gameObject()).screenRect();
    std::vector<int> inkRows;
    // The rectangle is clamped to the surface on both axes because pixel() does not check its
    // coordinates.
    for (int y = std::max(0, static_cast<int>(text.y)); y < std::min(s->h, static_cast<int>(text.y + text.h)); ++y) {
        int ink = 0;
        for (int x = std::max(0, static_cast<int>(text.x)); x < std::min(s->w, static_cast<int>(text.x + text.w)); ++x) {
            const Rgb c = pixel(s, x, y);
            // Blue is left out of the test, so white and warm yellow letters both count as ink.
            if (c.r > 170 && c.g > 150) ++ink;
        }
        // Up to three bright pixels in a row are taken as noise, so the gap between the lines
        // still reads as empty.
        inkRows.push_back(ink > 3 ? 1 : 0);
    }
    int bands = 0;
    // A band is counted where ink starts, either on the first row or after an empty one. Rows 0 1
    // 1 0 0 1 0 give two bands.
    for (std::size_t i = 0; i < inkRows.size(); ++i) {
        if (inkRows[i] == 1 && (i == 0 || inkRows[i - 1] == 0)) ++bands;
    }
    EXPECT_GE(bands, 2) << "two lines of text";
    // The speaker's face: Farid's skin in the avatar slot.
    const eng::Rect face = panel->AvatarPlaceRect->screenRect();
    int skin = 0;
    for (int y = static_cast<int>(face.y); y < static_cast<int>(face.y + face.h); ++y) {
        for (int x = static_cast<int>(face.x); x < static_cast<int>(face.x + face.w); ++x) {
            const Rgb c = pixel(s, x, y);
            // Each channel may differ from the skin colour by at most 11, which for red (201)
            // means 190 to 212. That leaves room for slight blending but keeps out the shop's
            // colours.
            if (std::abs(c.r - 0xC9) < 12 && std::abs(c.g - 0x8E) < 12 && std::abs(c.b - 0x5E) < 12) ++skin;
        }
    }
    EXPECT_GT(skin, 1500) << "the face is drawn";
}

// The tutorial's tips and every conversation of the story's episodes.
std::vector<std::string> everyConversation() {
    std::vector<std::string> out = {"conversations/Tip01", "conversations/Tip02", "conversations/Tip03", "conversations/Tip04",
                                    "conversations/Tip05"};
    const std::filesystem::path root = eng::Resources::root();
    std::error_code ec;
    // The error_code forms keep the walk from throwing. A missing story folder or a failed step
    // simply ends it with whatever was found so far, which is why the caller checks the number of
    // results.
    for (auto it = std::filesystem::recursive_directory_iterator(root / "story", ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        // Only JSON files lying directly in a folder named conversations count; other story data
        // is passed over.
        if (p.extension() != ".json" || p.parent_path().filename() != "conversations") continue;
        const std::string rel = std::filesystem::relative(p, root).generic_string();
        // Dropping the five characters of ".json" gives the form Load takes:
        // story/E01/conversations/E01_03_Baker.json under the root becomes
        // story/E01/conversations/E01_03_Baker. The generic form keeps forward slashes on every
        // platform.
        out.push_back(rel.substr(0, rel.size() - 5));
    }
    // Directory order is unspecified, so the found names are sorted for a repeatable run. The five
    // tips stay in front.
    std::sort(out.begin() + 5, out.end());
    return out;
}

TEST(ConversationScreenshot, EveryLineFitsItsPanelOnWideAndNarrowScreensAtBothTextSizes) {
    const std::vector<std::string> talks = everyConversation();
    // The tips alone make five, so at least 26 story conversations must turn up. Without this an
    // empty walk would let the test pass having checked almost nothing.
    EXPECT_GT(talks.size(), 30u) << "the episodes' conversations are found";
    for (const bool large : {false, true})
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{960, 720}, std::pair{1560, 720}}) {
        Shot shot;
        // Text size and screen size are set through static calls and outlast the Shot, so both are
        // put back further down for the tests that follow.
        game::MainManager::SetLargeText(large);
        eng::Screen::setSize(w, h);
        auto renderer = sdl::SdlRenderer::createOffscreen(w, h, GameFont::file());
        ASSERT_NE(renderer, nullptr);
        ConversationSystem& sys = *shot.system;
        for (const std::string& tip : talks) {
            auto data = ConversationData::Load(tip);
            ASSERT_NE(data, nullptr) << tip;
            for (const auto& d : data->Dialogues) {
                ConversationVision& panel = d.Vision == VisionAlign::Left ? *sys.LeftVision : *sys.RightVision;
                ConversationAvatar& ca = data->Avatars[static_cast<std::size_t>(d.AvatarIndex)]->Instantiate(*sys.CastRoot);
                LanguageHandler::TranslatedText tt{d.DialogueID, true, true};
                // The panel is opened directly, with no typing or taps to wait for. This must come
                // before the box, font size and split text are read, since they are to be those of
                // this line.
                panel.Active(&ca, nullptr, tt, d.FaceModeAnim, ca.TextColor, sys.PersianTextLineSize,
                             sys.PersianTextLineSizeWithoutAvatar, sys.EnglishTextLineSize_iPad,
                             sys.EnglishTextLineSizeWithoutAvatar_iPad);
                // The box is in canvas units and the renderer measures pixels, so box and font
                // size are both multiplied by the canvas scale. A box 400 units wide at scale 1.5
                // has room for 600 pixels.
                eng::RectTransform& box = eng::RectTransform::of(panel.MyText->gameObject());
                const float scale = box.canvas()->scaleFactor();
                const float room = box.size().x * scale;
                const float roomY = box.size().y * scale;
                std::istringstream lines(panel.ShownText(panel.currentSplitedText.size()));
                std::string l;
                int count = 0;
                float height = 0.0f;
                while (std::getline(lines, l)) {
                    const eng::Vec2 size = renderer->measureText(l, panel.MyText->fontSize() * scale);
                    EXPECT_LE(size.x, room) << tip << " at " << w << "x" << h << (large ? " large" : "") << ": " << d.DialogueID;
                    height = size.y;
                    ++count;
                }
                // Width has no slack, but height may overrun by 0.3 of a line. Three lines of 30
                // pixels at spacing 1.2 need 108, so a box of 99 or more passes.
                EXPECT_LE(count * height * panel.MyText->lineSpacing(), roomY + height * 0.3f)
                    << tip << " at " << w << "x" << h << (large ? " large" : "") << ": " << count << " lines of " << d.DialogueID << " font px "
                    << panel.MyText->fontSize() * scale << " line px " << height;
                // The panel was handed a pointer to this avatar, so it is closed before the avatar
                // is destroyed. Both sides are reused for the next line.
                panel.Deactive();
                ca.Destroy();
            }
        }
        eng::Screen::setSize(1280, 720);
    }
    game::MainManager::SetLargeText(false);
}

TEST(ConversationScreenshot, TheCastMakesItsFaces) {
    eng::testing::HeadlessWorld world(1.0f / 60.0f, 7, 1280, 720);
    const char* cast[] = {"Seller", "Farid", "Customer01", "Customer02", "Customer03", "Customer04"};
    const char* faces[] = {"smile", "talk", "angry", "sad", "surprised", "laugh"};
    std::vector<ConversationAvatar*> shown;
    world.instantiate(
        [&](eng::GameObject& g) {
            g.addComponent<eng::Canvas>().setReferenceResolution({1280, 720}).setMatchWidthOrHeight(1.0f);
            addPanel(makeFill(g, "Back"), eng::Color::hex(0x1B2A41), 0);
            for (int i = 0; i < 6; ++i) {
                // Six slots 210 apart end at 20 + 5 * 210 + 200 = 1270, just inside the 1280
                // reference width.
                auto& slot = makeRect(g, "Slot", {0.0f, 0.5f}, {20.0f + i * 210.0f, -100.0f}, {200, 200});
                auto t = ConversationAvatarTemplate::Load(std::string("dialogue/avatars/") + cast[i]);
                ASSERT_NE(t, nullptr);
                ConversationAvatar& a = t->Instantiate(slot);
                a.MyRect->stretch();
                shown.push_back(&a);
            }
        },
        "Cast");
    world.step();
    // Each avatar is shown in its own slot, the parent of its rect, with the face of the same
    // index. Every character and every face therefore appears once, but not every pairing.
    for (int i = 0; i < 6; ++i) shown[static_cast<std::size_t>(i)]->Active(*shown[static_cast<std::size_t>(i)]->MyRect->gameObject().parent()->getComponent<eng::RectTransform>(), faces[i]);
    world.stepSeconds(0.5f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)]->AvatarSkeletonGraphic->Track0().Animation, faces[i]);
    auto renderer = sdl::SdlRenderer::createOffscreen(1280, 720, GameFont::file());
    ASSERT_NE(renderer, nullptr);
    world.engine().render(*renderer);
    const auto out = std::filesystem::path(TEST_TMP_DIR) / "cast.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(renderer->saveScreenshot(out));
}

// The backlog over a conversation, at the three screen shapes: the lines read
// so far with their speakers, inside its panel. The pictures go to the build
// folder, and to $BACKLOG_SCREENSHOT_DIR when set (docs/ is made that way).
TEST(ConversationScreenshot, TheBacklogShowsTheLastLinesWithTheirSpeakers) {
    for (const int width : {960, 1280, 1560}) {
        SCOPED_TRACE(width);
        eng::testing::HeadlessWorld world{1.0f / 60.0f, 7, width, 720};
        world.instantiate([](eng::GameObject& g) { buildShop(g); }, "Shop");
        ConversationSystem* sys = nullptr;
        world.instantiate(
            [&sys](eng::GameObject& g) {
                g.addComponent<PersianLang>();
                sys = &content::buildConversation(g);
            },
            "Core");
        world.step();
        auto data = ConversationData::Load("story/E01/conversations/E01_03_Baker");
        ASSERT_NE(data, nullptr);
        sys->PlayConversation(data);
        // Stopping at index 7, the eighth line, leaves several lines already passed for the
        // backlog to list.
        while (sys->CurrentLine() < 7) {
            ASSERT_TRUE(world.stepUntil([&] { return sys->CurrentVision() && sys->CurrentVision()->messageShowEnd; }, 2000));
            world.tap({width / 2.0f, 360});
        }
        ASSERT_TRUE(world.stepUntil([&] { return sys->CurrentVision() && sys->CurrentVision()->messageShowEnd; }, 2000));
        sys->OpenBacklog();
        world.step();
        ASSERT_TRUE(sys->Backlog->IsOpen());

        auto renderer = sdl::SdlRenderer::createOffscreen(width, 720, GameFont::file());
        ASSERT_NE(renderer, nullptr);
        eng::Log::Capture log;
        world.engine().render(*renderer);
        for (const auto& l : log.lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
        // The width is part of the name, so the three pictures do not overwrite each other.
        const std::string name = "backlog-" + std::to_string(width) + ".png";
        const auto out = std::filesystem::path(TEST_TMP_DIR) / name;
        std::filesystem::create_directories(out.parent_path());
        ASSERT_TRUE(renderer->saveScreenshot(out));
        if (const char* dir = std::getenv("BACKLOG_SCREENSHOT_DIR")) {
            ASSERT_TRUE(renderer->saveScreenshot(std::filesystem::path(dir) / name));
        }

        // Every row holds a line, and every row lies inside the page's panel and the screen.
        const auto& rows = sys->Backlog->Lines;
        // With no rows the loops below would check nothing and pass.
        ASSERT_FALSE(rows.empty());
        eng::GameObject* panel = sys->Backlog->Page->findChild("Panel");
        ASSERT_NE(panel, nullptr);
        const eng::Rect box = eng::RectTransform::of(*panel).screenRect();
        EXPECT_GE(box.x, 0.0f);
        EXPECT_LE(box.x + box.w, static_cast<float>(width));
        for (const auto& row : rows) {
            EXPECT_FALSE(row->text().empty());
            const eng::Rect r = eng::RectTransform::of(row->gameObject()).screenRect();
            EXPECT_GE(r.x, box.x);
            EXPECT_LE(r.x + r.w, box.x + box.w);
            EXPECT_GE(r.y, box.y);
            EXPECT_LE(r.y + r.h, box.y + box.h);
        }
        // The speakers' names read on a phone: no smaller than the smallest line style, and
        // each name stays above its own line, clear of it.
        const auto& names = sys->Backlog->Names;
        // Names and rows are paired by index from here on, so their counts must match before
        // rows[i] is read.
        ASSERT_EQ(names.size(), rows.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_GE(names[i]->fontSize(), ConversationVision::kNarrowFontLeft) << "name " << i;
            const eng::Rect n = eng::RectTransform::of(names[i]->gameObject()).screenRect();
            const eng::Rect l = eng::RectTransform::of(rows[i]->gameObject()).screenRect();
            // Screen y grows downwards, so a name's bottom must not pass its line's top, give or
            // take half a pixel for rounding. A name at 100 with height 24 needs its line at 123.5
            // or lower.
            EXPECT_LE(n.y + n.h, l.y + 0.5f) << "name " << i << " runs into its line";
            if (i + 1 < names.size()) {
                const float next = eng::RectTransform::of(names[i + 1]->gameObject()).screenRect().y;
                EXPECT_LE(l.y + l.h, next + 0.5f) << "line " << i << " runs into the next name";
            }
        }
    }
}
