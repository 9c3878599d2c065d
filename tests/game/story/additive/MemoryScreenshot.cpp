// The teacher's memory on the bench drawn for real at three aspects: the street
// thirty years ago under the conversation, with the faces clear of the speech
// panel and the title, nobody cut at the edges, and the picture in the warm
// colours of an old photograph. The pictures go to the build folder, and to
// $MEMORY_SCREENSHOT_DIR when set (docs/memory-scene-<width>.png are made that
// way, with docs/memory-street-today-1280.png, the same moment on today's street).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "backends/sdl/SdlRenderer.h"
#include "scenes/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/ConversationVision.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/events/EventManager.h"
#include "game/story/points/InteractivePoint.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPVisual.h"
#include "game/text/GameFont.h"
#include "game/ui/BlackPage.h"
#include "tests/support/SurfacePixels.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

void save(HeadlessWorld& w, int width, const std::string& name, SDL_Surface** out, std::unique_ptr<sdl::SdlRenderer>& keep) {
    keep = sdl::SdlRenderer::createOffscreen(width, 720, GameFont::file());
    ASSERT_NE(keep, nullptr);
    w.engine().render(*keep);
    const auto file = std::filesystem::path(TEST_TMP_DIR) / name;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(keep->saveScreenshot(file));
    if (const char* dir = std::getenv("MEMORY_SCREENSHOT_DIR")) {
        ASSERT_TRUE(keep->saveScreenshot(std::filesystem::path(dir) / name));
    }
    *out = keep->surface();
}

InteractivePoint* pointNamed(const std::string& name) {
    for (InteractivePoint* p : eng::Engine::current().findObjectsOfType<InteractivePoint>(true))
        if (p->gameObject().name() == "Point_" + name) return p;
    return nullptr;
}

eng::GameObject* inScene(const char* scene, const std::string& path) {
    eng::Scene* s = eng::Engine::current().findScene(scene);
    for (std::size_t i = 0; s != nullptr && i < s->rootCount(); ++i)
        if (eng::GameObject* g = s->root(i).findChild(path)) return g;
    return nullptr;
}

// Red over blue above `bottom` (screen y): an old photograph's warmth, the same
// under the conversation's dimming as without it.
double warmth(SDL_Surface* s, int bottom) {
    double r = 0, b = 0;
    for (int y = 0; y < std::min(bottom, s->h); y += 5) {
        for (int x = 0; x < s->w; x += 5) {
            const testsupport::Rgb c = testsupport::pixel(s, x, y);
            r += c.r;
            b += c.b;
        }
    }
    return r / std::max(1.0, b);
}

class MemoryShot : public ::testing::TestWithParam<int> {};

TEST_P(MemoryShot, TheStreetThirtyYearsAgoWithTheFacesClearOfThePanels) {
    const int width = GetParam();
    HeadlessWorld w(1.0f / 60.0f, 5, width, 720);
    Scenes::Reset();
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_City");
    ASSERT_TRUE(w.stepUntil([] {
        return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
               !Core::Instance->BlackPageRefrence->IsBlack() && !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
    }, 60 * 20));
    GameEvents::EventManager::Instance->AddEvent("E01_10_Maryam_Photos_End", false);
    for (int i = StoryData::Instance->CurrentCheckPoint(); i < 10; ++i) StoryData::Instance->ReachCheckPoint(false);
    w.stepSeconds(4.0f); // the teacher walks over to the bench
    InteractivePoint* bench = pointNamed("Bench");
    ASSERT_NE(bench, nullptr);
    ASSERT_TRUE(bench->HasMarker());

    SDL_Surface* today = nullptr;
    std::unique_ptr<sdl::SdlRenderer> todayRenderer;
    save(w, width, "memory-street-today-" + std::to_string(width) + ".png", &today, todayRenderer);
    ASSERT_NE(today, nullptr);

    w.tap(bench->Visual->MyRect->screenRect().center());
    auto* talk = Conversation::ConversationSystem::Instance.get();
    ASSERT_TRUE(w.stepUntil([&] { return talk->InConversation() && talk->CurrentVision() && talk->CurrentVision()->messageShowEnd; }, 60 * 40));
    w.stepSeconds(1.5f); // past the fade in, with the title still up

    SDL_Surface* memory = nullptr;
    std::unique_ptr<sdl::SdlRenderer> memoryRenderer;
    save(w, width, "memory-scene-" + std::to_string(width) + ".png", &memory, memoryRenderer);
    ASSERT_NE(memory, nullptr);
    const eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Where the speech panel and its avatar begin, and where the title ends (screen y, down).
    const eng::Rect panel = eng::RectTransform::of(talk->CurrentVision()->gameObject()).screenRect();
    const eng::Rect avatar = talk->CurrentVision()->AvatarPlaceRect->screenRect();
    const float panelTop = std::min(panel.y, avatar.y);
    const double warm = warmth(memory, static_cast<int>(panelTop));
    EXPECT_GT(warm, warmth(today, static_cast<int>(panelTop)) + 0.15) << "warmer than today's street";
    EXPECT_GT(warm, 1.35) << "in sepia";
    eng::GameObject* title = inScene("Story_E01_Memory", "Title");
    ASSERT_NE(title, nullptr);
    const eng::Rect band = eng::RectTransform::of(*title).screenRect();
    for (const char* who : {"World/Grandfather", "World/YoungTeacher", "World/Schoolboy"}) {
        eng::GameObject* g = inScene("Story_E01_Memory", who);
        ASSERT_NE(g, nullptr) << who;
        eng::GameObject* face = g->findChild("Figure/Body/Face");
        ASSERT_NE(face, nullptr) << who;
        const eng::Vec2 f = cam->worldToScreenPoint(face->transform().position());
        const eng::Vec2 feet = cam->worldToScreenPoint(g->transform().position());
        EXPECT_GT(f.x, 40.0f) << who << " is not cut at the left edge";
        EXPECT_LT(f.x, static_cast<float>(width) - 40.0f) << who << " is not cut at the right edge";
        EXPECT_LT(f.y + 40.0f, panelTop) << who << "'s face is clear of the speech panel";
        EXPECT_GT(f.y - 40.0f, band.y + band.h) << who << "'s face is clear of the title";
        EXPECT_LT(feet.y, 720.0f) << who << " stands in the picture";
    }
    Scenes::Reset();
}

INSTANTIATE_TEST_SUITE_P(Aspects, MemoryShot, ::testing::Values(960, 1280, 1560), [](const auto& i) { return std::to_string(i.param); });

} // namespace
