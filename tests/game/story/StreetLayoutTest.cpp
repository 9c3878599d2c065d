// The street as a player meets it at every checkpoint of the recorded episode,
// on the screens of a 4:3, a 16:9 and a 19.5:9 device, with the view at each
// part of the street: no two things to touch (markers, companions' tags, the
// HUD's buttons and arrows) overlap, and the edge arrows, drawn over them near
// the screen's edge, never take a touch from them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/progress/CheckPointData.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_ItemArrow.h"
#include "game/ui/BlackPage.h"
#include "scenes/Content.h"
#include "scenes/story/StoryCityScene.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

constexpr float kSlack = 1.0f; // a pixel of rounding

struct Shape {
    const char* name;
    int w, h;
};

struct Target {
    std::string name;
    eng::Rect rect;
    eng::GameObject* object;
};

std::string pathOf(const eng::GameObject& g) {
    std::string p = g.name();
    for (const eng::Transform* t = g.transform().parent(); t != nullptr; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

bool inside(const eng::GameObject& a, const eng::GameObject& b) {
    for (const eng::Transform* t = &a.transform(); t != nullptr; t = t->parent())
        if (&t->gameObject() == &b) return true;
    return false;
}

// What the player can touch now, where it is on the screen.
std::vector<Target> targets(const eng::Vec2 screen) {
    const eng::Rect view{0, 0, screen.x, screen.y};
    std::vector<Target> out;
    auto add = [&](eng::GameObject& g) {
        const eng::Rect r = eng::RectTransform::of(g).screenRect();
        const eng::Rect seen = eng::intersectRects(r, view);
        if (seen.w > kSlack && seen.h > kSlack) out.push_back({pathOf(g), r, &g});
    };
    for (eng::Selectable* s : eng::Engine::current().findObjectsOfType<eng::Selectable>())
        if (s->gameObject().activeInHierarchy() && s->isInteractable() && s->gameObject().getComponent<eng::RectTransform>() != nullptr) add(s->gameObject());
    return out;
}

std::string overlaps(const std::vector<Target>& all) {
    std::ostringstream out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (inside(*all[i].object, *all[j].object) || inside(*all[j].object, *all[i].object)) continue;
            const eng::Rect x = eng::intersectRects(all[i].rect, all[j].rect);
            if (x.w > kSlack && x.h > kSlack) out << "  " << all[i].name << " and " << all[j].name << " (" << x.w << " x " << x.h << " px)\n";
        }
    }
    return out.str();
}

class StreetLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(StreetLayout, NoTwoThingsToTouchOverlapAtAnyCheckpointAnywhereOnTheStreet) {
    const Shape shape = GetParam();
    HeadlessWorld w(1.0f / 60.0f, 5, shape.w, shape.h);
    Scenes::Reset();
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_City");
    ASSERT_TRUE(w.stepUntil([] {
        return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
               !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
    }, 60 * 20));
    StoryData& story = *StoryData::Instance;
    const CheckPointData& record = *story.Episodes[0].Data;
    const int count = static_cast<int>(story.Episodes[0].CheckPoints.size());
    auto* character = Story_GamePlay::Instance->MyCharacter.get();
    std::string problems;
    for (int c = 0; c < count; ++c) {
        // The events a play-through holds at c, as a restart there replays them.
        for (const std::string& e : record.GetEvents(c))
            if (!GameEvents::EventManager::Instance->IsExistEvent(e)) GameEvents::EventManager::Instance->AddEvent(e, false);
        while (story.CurrentCheckPoint() < c) story.ReachCheckPoint(false);
        for (float x = content::kStreetLeft; x <= content::kStreetRight; x += 2.0f) {
            character->MyDriver->transform().setPosition({x, character->MyDriver->transform().position().y, 0});
            w.step(90); // the view follows, markers and tags settle
            for (const Story_ItemArrow* a : eng::Engine::current().findObjectsOfType<Story_ItemArrow>())
                for (const auto& image : a->_images)
                    if (image && image->raycastTarget()) problems += pathOf(a->gameObject()) + " takes touches\n";
            const std::string found = overlaps(targets({static_cast<float>(shape.w), static_cast<float>(shape.h)}));
            if (!found.empty()) problems += "checkpoint " + std::to_string(c) + ", character at x " + std::to_string(x) + ":\n" + found;
        }
    }
    EXPECT_TRUE(problems.empty()) << shape.name << ":\n" << problems;
}

INSTANTIATE_TEST_SUITE_P(Screens, StreetLayout,
                         ::testing::Values(Shape{"4:3", 960, 720}, Shape{"16:9", 1280, 720}, Shape{"19.5:9", 1560, 720}),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });

} // namespace
