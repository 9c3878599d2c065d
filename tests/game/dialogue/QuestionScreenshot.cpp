// The question page drawn for real through the SDL off-screen renderer, with
// every shipped question: no topic's letters reach its bullet on wide and
// narrow screens. The pictures go to the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "backends/sdl/SdlRenderer.h"
#include "scenes/story/StoryQuestionScreen.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/ConversationData.h"
#include "game/dialogue/MultiQuestionData.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/dialogue/UI_MultiQuestion_Button.h"
#include "game/text/GameFont.h"

namespace {

using game::MultiQuestion::MultiQuestionData;
using game::MultiQuestion::MultiQuestionSystem;

// Copies the pixel's bytes into a zeroed 32-bit value and lets SDL unpack them by the surface's
// own format. A pixel counts as ink if red, green and blue are each below their limit, so one with
// red at exactly 0xB0 does not. There is no bounds check here: the callers clamp x and y to the
// surface first.
bool isInk(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    // Copied by BytesPerPixel rather than read as a Uint32: a three-byte pixel would otherwise
    // pull in a byte of its neighbour, and the address need not be aligned.
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    // The labels' dark walnut, and the antialiased edge of a letter on the cream face.
    return r < 0xB0 && g < 0x98 && b < 0x80;
}

// Gives resource names without the extension, the form MultiQuestionData::Load is called with. A
// folder that cannot be opened gives an empty list instead of an exception, so the first test
// asserts that the list is not empty.
std::vector<std::string> everyQuestion() {
    std::vector<std::string> out;
    std::error_code ec;
    // The iterator is advanced with increment(ec) because ++ would throw on an error; ec is looked
    // at before the iterator is used again.
    for (auto it = std::filesystem::directory_iterator(eng::Resources::root() / "dialogue/questions", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") out.push_back("dialogue/questions/" + it->path().stem().string());
    }
    // Directory order is unspecified, so sorting keeps the order of runs and failures the same on
    // each machine.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// For each screen size and question it draws the open page, then counts dark pixels in two areas
// of each button: around the bullet, where there must be none, and left of it, where the letters
// must be.
TEST(QuestionScreenshot, NoTopicRunsUnderItsBullet) {
    const std::vector<std::string> questions = everyQuestion();
    ASSERT_FALSE(questions.empty());
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1560, 720}}) {
        for (const std::string& res : questions) {
            eng::testing::HeadlessWorld world{1.0f / 60.0f, 7, w, h};
            eng::Screen::setSize(w, h);
            MultiQuestionSystem* system = nullptr;
            world.instantiate([&](eng::GameObject& g) { system = &content::story::buildQuestionScreen(g); }, "Questions");
            world.step();
            // The surface has the same size as the world's screen, so the rectangles from
            // screenRect() can be used below directly as pixel positions.
            auto renderer = sdl::SdlRenderer::createOffscreen(w, h, GameFont::file());
            ASSERT_NE(renderer, nullptr);
            world.engine().render(*renderer); // as in the game, the street is drawn before a question opens
            auto data = MultiQuestionData::Load(res);
            ASSERT_NE(data, nullptr) << res;
            system->PlayMultiQuestion(data, [](bool) {});
            world.stepSeconds(2.0f); // every button has come in
            world.engine().render(*renderer);
            // The width is part of the file name, so the three screen sizes, which all differ in
            // width, do not overwrite each other's picture.
            const auto out = std::filesystem::path(TEST_TMP_DIR) /
                             ("question-" + std::filesystem::path(res).filename().string() + "-" + std::to_string(w) + ".png");
            std::filesystem::create_directories(out.parent_path());
            ASSERT_TRUE(renderer->saveScreenshot(out));
            SDL_Surface* s = renderer->surface();
            ASSERT_NE(s, nullptr);
            // At least as many, not equal: a question may add a way out below its topics. The loop
            // checks that button as well.
            ASSERT_GE(system->Buttons().size(), data->Questions.size()) << res;
            for (std::size_t i = 0; i < system->Buttons().size(); ++i) {
                const auto& b = system->Buttons()[i];
                eng::GameObject* rim = b->MyButton->gameObject().findChild("Rim");
                ASSERT_NE(rim, nullptr);
                const eng::Rect face = eng::RectTransform::of(b->MyButton->gameObject()).screenRect();
                const eng::Rect bullet = eng::RectTransform::of(*rim).screenRect();
                // A strip around the bullet, the face's whole height.
                const int x0 = std::max(0, static_cast<int>(bullet.x) - 4);
                // The strip is 4 pixels wider than the bullet on each side. A bullet at x 100 and
                // 20 wide gives columns 96 to 123, cut off at the surface's edges.
                const int x1 = std::min(s->w, static_cast<int>(bullet.x + bullet.w) + 4);
                int ink = 0;
                // The face's edge rows are left out, 4 at the top and 8 at the bottom: a face at y
                // 200 and 60 high is read from row 204 to 251.
                for (int y = std::max(0, static_cast<int>(face.y) + 4); y < std::min(s->h, static_cast<int>(face.y + face.h) - 8); ++y) {
                    for (int x = x0; x < x1; ++x) {
                        if (isInk(s, x, y)) ++ink;
                    }
                }
                EXPECT_EQ(ink, 0) << res << " topic " << i << " at " << w << "x" << h << ": its letters reach the bullet ("
                                  << b->MyText->text() << ")";
                // And the letters are there at all, so the strip is not blank by accident.
                const eng::Rect label = eng::RectTransform::of(b->MyText->gameObject()).screenRect();
                int shown = 0;
                for (int y = std::max(0, static_cast<int>(label.y)); y < std::min(s->h, static_cast<int>(label.y + label.h)); ++y) {
                    // Ends where the strip begins, so no pixel is counted in both areas.
                    for (int x = std::max(0, static_cast<int>(face.x)); x < x0; ++x) {
                        if (isInk(s, x, y)) ++shown;
                    }
                }
                EXPECT_GT(shown, 50) << res << " topic " << i << " at " << w << "x" << h << ": no letters drawn";
            }
        }
    }
}

// The most topics a question may have, each as long as the longest shipped
// one, and the "..." below them: every button stands on the screen.
TEST(QuestionScreenshot, TheMostTopicsAQuestionMayHaveFitTheScreen) {
    // size() counts bytes, not letters, so a title in multi-byte characters weighs more than its
    // look suggests. Of equally long titles the first in sorted order stays.
    std::string longest;
    for (const std::string& res : everyQuestion()) {
        auto data = MultiQuestionData::Load(res);
        ASSERT_NE(data, nullptr) << res;
        for (const auto& q : data->Questions) {
            if (q.QuestionTitleCode.size() > longest.size()) longest = q.QuestionTitleCode;
        }
    }
    // Built once and played in a fresh world for each screen size; no button is tapped, so the
    // topics' conversations never start.
    auto full = std::make_shared<MultiQuestionData>();
    full->ID = "Q_Full";
    // Adds the "..." button, the one extra in the count of kMostTopics + 1 below.
    full->WithCloseQuestions = true;
    for (std::size_t i = 0; i < MultiQuestionData::kMostTopics; ++i) {
        MultiQuestionData::Question q;
        q.QuestionTitleCode = longest;
        q.Data = game::Conversation::ConversationData::Load("conversations/Neighbour_Bread");
        full->Questions.push_back(std::move(q));
    }
    full->MakeID();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1560, 720}, std::pair{1024, 768}}) {
        eng::testing::HeadlessWorld world{1.0f / 60.0f, 7, w, h};
        eng::Screen::setSize(w, h);
        MultiQuestionSystem* system = nullptr;
        world.instantiate([&](eng::GameObject& g) { system = &content::story::buildQuestionScreen(g); }, "Questions");
        world.step();
        system->PlayMultiQuestion(full, [](bool) {});
        // The buttons come in over time, so their places are measured only after two seconds.
        // Nothing is drawn here: the layout alone is checked, without a renderer.
        world.stepSeconds(2.0f);
        ASSERT_EQ(system->Buttons().size(), MultiQuestionData::kMostTopics + 1);
        for (std::size_t i = 0; i < system->Buttons().size(); ++i) {
            const eng::Rect r = eng::RectTransform::of(system->Buttons()[i]->MyButton->gameObject()).screenRect();
            // A button may touch the edge: on a screen 960 wide, x 900 with width 60 still passes.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= static_cast<float>(w) && r.y + r.h <= static_cast<float>(h))
                << "button " << i << " at " << w << "x" << h << " runs off the screen: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
    }
}
