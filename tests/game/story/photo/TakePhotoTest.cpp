// The photo mini-game's rules on a small fixture: its targets from content
// (with located errors), the view kept inside its area, zoom, frame colour
// and the shot button by distance, and the end that always comes.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/world/Camera.h"
#include "game/story/events/EventManager.h"
#include "game/story/photo/Story_Minigame_TakePhoto.h"
#include "game/story/photo/Story_Minigame_TakePhoto_Flash.h"
#include "game/story/photo/Story_Minigame_TakePhoto_Photo.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

std::vector<std::string> parseErrors(const std::string& json, std::size_t slots = 3) {
    auto doc = eng::Resources::parseJson(json, "story/Photos.json");
    EXPECT_TRUE(doc.value.has_value());
    auto r = eng::Resources::read<Story_Minigame_TakePhoto::PhotoTable>(*doc.value, "story/Photos.json", [slots](const eng::JsonReader& j) {
        return Story_Minigame_TakePhoto::ParsePhotos(j, slots);
    });
    return r.errors;
}

TEST(TakePhotoContent, BadTargetTablesGiveLocatedErrors) {
    const std::string area = R"("Area": {"minX": -10, "maxX": 10, "minY": -5, "maxY": 5})";
    struct Case {
        std::string json;
        std::string expect; // a piece of the one error
    };
    const std::vector<Case> cases = {
        {"{" + area + R"(, "Photos": []})", "field 'Photos': the list is empty"},
        {"{" + area + R"(, "Photos": [{"Zoom": 2, "Pos": [11, 0], "Sprite": "a.png", "Slot": 0}]})", "field 'Photos[0].Pos': [11, 0] lies outside the area (x -10 .. 10, y -5 .. 5)"},
        {"{" + area + R"(, "Photos": [{"Zoom": 2, "Pos": [0, -6], "Sprite": "a.png", "Slot": 0}]})", "field 'Photos[0].Pos': [0, -6] lies outside"},
        {"{" + area + R"(, "Photos": [{"Zoom": 2, "Pos": [0, 0], "Sprite": "a.png", "Slot": 3}]})", "field 'Photos[0].Slot': slot 3 does not exist"},
        {"{" + area + R"(, "Photos": [{"Zoom": 0, "Pos": [0, 0], "Sprite": "a.png", "Slot": 0}]})", "field 'Photos[0].Zoom': must be above 0, got 0"},
        {"{" + area + R"(, "Photos": [{"Zoom": 2, "Pos": [0], "Sprite": "a.png", "Slot": 0}]})", "field 'Photos[0].Pos': must be [x, y]"},
        {R"({"Area": {"minX": 4, "maxX": 4, "minY": -5, "maxY": 5}, "Photos": [{"Zoom": 2, "Pos": [4, 0], "Sprite": "a.png", "Slot": 0}]})", "field 'Area': the area is empty"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = parseErrors(c.json);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find("story/Photos.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(parseErrors("{" + area + R"(, "Photos": [{"Zoom": 2, "Pos": [10, -5], "Sprite": "a.png", "Slot": 2}]})").empty()) << "the edge is inside";
}

TEST(TakePhotoContent, TheGamesOwnTableLoads) {
    HeadlessWorld w;
    auto& g = w.create("Game");
    auto& game = g.addComponent<Story_Minigame_TakePhoto>();
    for (int i = 0; i < 3; ++i) game.Slots.emplace_back(g.createChild("Slot"));
    std::vector<std::string> errors;
    ASSERT_TRUE(game.LoadPhotos("story/TakePhoto_E00", &errors)) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(game.Photos.size(), 3u);
    for (const auto& p : game.Photos) EXPECT_TRUE(p.Target);
}

class TakePhoto : public ::testing::Test {
protected:
    HeadlessWorld w{1.0f / 60.0f, 3};
    Story_Minigame_TakePhoto* game = nullptr;
    GameEvents::EventManager* events = nullptr;

    // The game in an additive scene of its own, as the street plays it.
    void build(int targets) {
        w.engine().registerScene("Photo", [this, targets](eng::Scene& s) {
            auto& root = s.createRoot("Photo");
            auto& rig = root.createChild("Rig");
            rig.transform().setLocalPosition({0, 0, -10});
            auto& cam = rig.addComponent<eng::Camera>();
            cam.setAspect(2.0f);
            cam.setOrthographicSize(4.0f);
            game = &root.addComponent<Story_Minigame_TakePhoto>();
            game->_camera = cam;
            game->_transform = rig;
            game->minX = -20;
            game->maxX = 20;
            game->minY = -10;
            game->maxY = 10;
            game->_maxDistance = 10.0f;
            game->_maxZoom = 6.0f;
            game->minDistanceToTakeShot = 1.0f;
            game->NormalFrameColor = eng::Color(1, 1, 1, 1);
            game->TargetFrameColor = eng::Color(0, 1, 0, 1);
            game->EndEvent = "Photo_Done";
            auto& ui = root.createChild("UI");
            game->Frames = {&ui.createChild("Frame").addComponent<eng::Image>()};
            game->_shotButton = &ui.createChild("Shot").addComponent<eng::Button>();
            game->_skipButtonObj = &ui.createChild("Skip");
            auto& flash = ui.createChild("Flash");
            game->_flash = &flash.addComponent<Story_Minigame_TakePhoto_Flash>();
            flash.setActive(false);
            auto& photo = ui.createChild("Photo");
            auto& ph = photo.addComponent<Story_Minigame_TakePhoto_Photo>();
            ph._image = &photo.addComponent<eng::Image>();
            game->_photos = {&ph};
            photo.setActive(false);
            for (int i = 0; i < targets; ++i) {
                Story_Minigame_TakePhoto::Photo p;
                p.Zoom = 2.0f;
                p.Pos = {4.0f * static_cast<float>(i + 1), 0, -10};
                p.Sprite = "p.png";
                game->Photos.push_back(p);
            }
        });
        events = &w.create("Events").addComponent<GameEvents::EventManager>();
        ASSERT_NE(w.engine().loadSceneNow("Photo", eng::LoadSceneMode::Additive), nullptr);
        w.step(2);
    }
    void placeView(eng::Vec3 p) { game->_transform->transform().setLocalPosition(p); }
    int announced(const std::string& name) const {
        int n = 0;
        for (const auto& e : events->Events) n += e == name ? 1 : 0;
        return n;
    }
};

TEST_F(TakePhoto, FrameColourAndShotButtonFollowTheDistanceAndTheZoomOnlyTheSlider) {
    build(1);
    ASSERT_TRUE(game->canPlay) << "no conversation player: play begins at once";
    struct Case {
        float x;         // target at x = 4
        float red; // of the frame: 0 on target (green), 1 far away (white)
        bool shot;
    };
    for (const Case& c : {Case{4.0f, 0.0f, true}, Case{3.5f, 0.05f, true}, Case{3.0f, 0.1f, false} /* exactly the distance */,
                          Case{-6.0f, 1.0f, false}, Case{-16.0f, 1.0f, false}}) {
        placeView({c.x, 0, -10});
        w.step();
        EXPECT_NEAR(game->_camera->orthographicSize(), 2.0f, 1e-4f) << "the target's own zoom wherever the view is, at " << c.x;
        EXPECT_NEAR(game->Frames[0]->color().r, c.red, 1e-4f) << c.x;
        EXPECT_EQ(game->_shotButton->interactable(), c.shot) << c.x;
    }

    // The slider: 1 is the target's zoom, 0 the widest view.
    auto& zoom = game->_skipButtonObj->parent()->createChild("Zoom").addComponent<eng::Slider>();
    game->ZoomSlider = zoom;
    placeView({4.0f, 0, -10});
    for (const auto& [value, size] : {std::pair{0.0f, 6.0f}, std::pair{0.5f, 4.0f}, std::pair{1.0f, 2.0f}}) {
        zoom.setValue(value);
        w.step();
        EXPECT_NEAR(game->_camera->orthographicSize(), size, 1e-4f) << "slider at " << value;
    }
}

TEST_F(TakePhoto, ThePictureFollowsTheFingerOneToOne) {
    build(1);
    placeView({0, 0, -10});
    w.step();
    const float perPixel = game->WorldPerPixel();
    ASSERT_GT(perPixel, 0.0f);
    EXPECT_NEAR(perPixel, 2.0f * game->_camera->orthographicSize() / static_cast<float>(eng::Screen::height()), 1e-6f);
    const eng::Vec2 from{200, 200};
    w.pointerDown(from);
    w.step();
    // Right and down on the screen by 120 and 60 pixels, over several frames.
    for (int i = 1; i <= 6; ++i) {
        w.pointerMove({from.x + 20.0f * static_cast<float>(i), from.y + 10.0f * static_cast<float>(i)});
        w.step();
    }
    w.pointerUp({from.x + 120.0f, from.y + 60.0f});
    w.step();
    const eng::Vec3 p = game->_transform->transform().localPosition();
    // The picture went with the finger, so the view went the other way by the same distance.
    EXPECT_NEAR(p.x, -120.0f * perPixel, 1e-3f);
    EXPECT_NEAR(p.y, 60.0f * perPixel, 1e-3f);
}

// Two fingers zoom by their spread about the point between them, within the
// slider's range (the slider follows), and move the picture with their
// centre; the first finger's press neither drags nor counts as a hold.
TEST_F(TakePhoto, TwoFingersZoomAboutThePointBetweenThemWithinTheSlidersRange) {
    build(1);
    auto& zoom = game->_skipButtonObj->parent()->createChild("Zoom").addComponent<eng::Slider>();
    game->ZoomSlider = zoom;
    placeView({0, 0, -10});
    w.step();
    ASSERT_NEAR(game->_camera->orthographicSize(), 2.0f, 1e-4f);
    const eng::Vec2 centre{400, 300}; // left of and above the screen's middle
    eng::Input::injectTouchDown(1, centre - eng::Vec2{100, 0});
    w.step();
    eng::Input::injectTouchDown(2, centre + eng::Vec2{100, 0});
    w.step();
    EXPECT_FALSE(game->isHold) << "the pinch took the press over";
    const eng::Vec3 start = game->_transform->transform().localPosition();
    EXPECT_NEAR(start.x, 0.0f, 1e-4f);
    EXPECT_NEAR(start.y, 0.0f, 1e-4f);

    struct Step {
        float halfSpread; // pixels from the centre to each finger
        float size;       // the view's half-height after it
        float slider;
    };
    // 200 px apart at the target's zoom (2); the view ranges from 2 to the widest, 6.
    for (const Step& c : {Step{50, 4.0f, 0.5f}, Step{10, 6.0f, 0.0f} /* further out than the widest */,
                          Step{40, 2.0f, 1.0f} /* four times the spread: closer than the target's zoom */}) {
        SCOPED_TRACE(c.halfSpread);
        const eng::Vec3 under = game->_camera->screenToWorldPoint(centre);
        eng::Input::injectTouchMove(1, centre - eng::Vec2{c.halfSpread, 0});
        eng::Input::injectTouchMove(2, centre + eng::Vec2{c.halfSpread, 0});
        w.step();
        EXPECT_NEAR(game->_camera->orthographicSize(), c.size, 1e-3f);
        EXPECT_NEAR(zoom.value(), c.slider, 1e-3f);
        const eng::Vec3 now = game->_camera->screenToWorldPoint(centre);
        EXPECT_NEAR(now.x, under.x, 1e-3f) << "what was under the fingers stays under them";
        EXPECT_NEAR(now.y, under.y, 1e-3f);
    }

    // Both fingers right by 100 pixels: the picture goes with them.
    const eng::Vec3 before = game->_transform->transform().localPosition();
    const float perPixel = game->WorldPerPixel();
    eng::Input::injectTouchMove(1, centre + eng::Vec2{100 - 40.0f, 0});
    eng::Input::injectTouchMove(2, centre + eng::Vec2{100 + 40.0f, 0});
    w.step();
    EXPECT_NEAR(game->_transform->transform().localPosition().x, before.x - 100.0f * perPixel, 1e-3f);
    EXPECT_NEAR(game->_camera->orthographicSize(), 2.0f, 1e-3f);

    eng::Input::injectTouchUp(2, centre);
    w.step();
    eng::Input::injectTouchMove(1, centre + eng::Vec2{300, 0});
    w.step();
    EXPECT_NEAR(game->_transform->transform().localPosition().x, before.x - 100.0f * perPixel, 1e-3f)
        << "the finger left behind does not drag";
    eng::Input::injectTouchUp(1, centre + eng::Vec2{300, 0});
    w.step();
    EXPECT_FALSE(game->isHold);
    EXPECT_EQ(game->currentPhoto, 0) << "nothing was shot";
}

TEST_F(TakePhoto, TheViewStaysInsideItsAreaAndANarrowAreaPutsItsRightEdgeOnMaxX) {
    build(1);
    struct Case {
        float minX, maxX, x, expect;
    };
    // Half-height 2, aspect 2: the view is 8 wide, 4 high.
    for (const Case& c : {Case{-20, 20, 0, 0}, Case{-20, 20, -19, -16}, Case{-20, 20, 19, 16}, Case{-2, 2, 0, -2}, Case{-2, 2, -30, -2}}) {
        game->minX = c.minX;
        game->maxX = c.maxX;
        const eng::Vec3 p = game->LimitPos({c.x, 9, -10}, 2.0f);
        EXPECT_FLOAT_EQ(p.x, c.expect) << c.minX << ".." << c.maxX << " at " << c.x;
        EXPECT_FLOAT_EQ(p.y, 8.0f);
        EXPECT_FLOAT_EQ(p.z, -10.0f) << "z is kept";
        EXPECT_FLOAT_EQ(game->width, 8.0f);
    }
}

TEST_F(TakePhoto, TheLastShotEndsOnceWithOneEventAndTheSceneGoes) {
    build(3);
    for (int i = 0; i < 3; ++i) {
        placeView(game->Photos[static_cast<std::size_t>(i)].Pos);
        w.step();
        game->OnShotClick();
        game->OnShotClick(); // a second click during the flash takes no second photo
        if (i == 2) break;
        w.stepSeconds(1.0f); // no flash animation here: the flash fires on its own
        EXPECT_EQ(game->currentPhoto, i + 1);
        EXPECT_FALSE(game->Ended());
    }
    w.stepSeconds(1.0f); // the game is gone with its scene from here on
    EXPECT_EQ(w.engine().findScene("Photo"), nullptr) << "the additive scene is gone";
    EXPECT_EQ(announced("photo_done") + announced("Photo_Done"), 1);
}

TEST_F(TakePhoto, WithoutTargetsTheGameStillEndsWithItsEvent) {
    eng::Log::Capture log;
    build(0);
    w.step(2);
    EXPECT_TRUE(log.contains("there are no targets"));
    EXPECT_TRUE(events->IsExistEvent("Photo_Done"));
    EXPECT_EQ(w.engine().findScene("Photo"), nullptr);
}

TEST_F(TakePhoto, TheDragHintShowsAfterIdleTimeOnlyAwayFromTheTarget) {
    build(1);
    // No hint animator here: follow the idle timer instead.
    game->_tutorialTime = 1.0f;
    placeView({-8, 0, -10});
    w.stepSeconds(0.5f);
    EXPECT_GT(game->_tutorialCurrentTime, 0.4f);
    w.pointerDown({640, 360});
    w.step();
    EXPECT_TRUE(game->isHold);
    EXPECT_FLOAT_EQ(game->_tutorialCurrentTime, 0.0f);
    w.stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(game->_tutorialCurrentTime, 0.0f) << "no idle time while held";
    w.pointerUp({640, 360});
    w.step();
    EXPECT_FALSE(game->isHold);
    w.stepSeconds(1.2f);
    EXPECT_GE(game->_tutorialCurrentTime, 1.0f);
}

} // namespace
