// The photo mini-game as the game builds it, played over the real street:
// dragged with injected pointer movement through the gesture service and
// shot with the real button, or skipped through the message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/Content.h"
#include "scenes/story/TakePhotoScene.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/additive/AdditiveSystem.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/photo/Story_Minigame_TakePhoto.h"
#include "game/story/photo/Story_Minigame_TakePhoto_Photo.h"
#include "game/ui/BlackPage.h"
#include "game/ui/MessageBox.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// Loads the real street, opens the photo scene over it with PlayAdditive and plays that scene with
// injected pointer and touch input. SetUp returns once the opening conversation is over and play
// has begun; the helpers then drag, click and talk on from there. The street's camera and
// checkpoint are noted before the photo scene opens, so a test can tell whether the street came
// back as it was and one checkpoint further. The game pointer belongs to the photo scene and must
// not be used once that scene is gone.
class TakePhotoScene : public ::testing::Test {
protected:
    HeadlessWorld w{1.0f / 60.0f, 5};

    void SetUp() override {
        Scenes::Reset();
        content::registerAllScenes(w.engine());
        w.engine().loadScene("Story_City");
        // The street must have started and its black page be gone before anything is opened over
        // it. At 60 frames a second the limit is 20 seconds; on a timeout the fatal assertion
        // keeps the test body from running.
        ASSERT_TRUE(w.stepUntil([] {
            return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
                   !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
        }, 60 * 20));
        streetCamera = eng::Camera::main();
        checkpoint = StoryData::Instance->CurrentCheckPointD;
        Story_GamePlay::Instance->PlayAdditive(content::story::kTakePhotoScene, "", "");
        // The condition also assigns: it searches again each frame until the scene has brought its
        // game, and leaves the pointer in the member.
        ASSERT_TRUE(w.stepUntil([this] { return (game = eng::Engine::current().findObjectOfType<Story_Minigame_TakePhoto>()) != nullptr; }, 600));
        w.step(2);
        talkThrough();
        ASSERT_TRUE(game->canPlay) << "play begins once the opening conversation is over";
    }
    void TearDown() override { Scenes::Reset(); }

    void talkThrough() {
        auto* talk = Conversation::ConversationSystem::Instance.get();
        // Clicks on every 20th frame, the first one included, so at most 30 clicks in 600 frames.
        // With no conversation running the loop does nothing.
        for (int i = 0; i < 600 && talk->InConversation(); ++i) {
            if (i % 20 == 0) talk->OnClickOnScreen();
            w.step();
        }
        // A fatal assertion in a helper leaves only the helper, so callers go on and need their
        // own check, as SetUp does with canPlay.
        ASSERT_FALSE(talk->InConversation());
    }
    void click(eng::GameObject& g) {
        const eng::Vec2 c = eng::RectTransform::of(g).screenRect().center();
        w.tap(c);
    }
    // Drags from the middle of the screen, a little each frame, until the view frames the target.
    void dragOntoTarget() {
        const eng::Vec2 start{640, 360};
        eng::Vec2 at = start;
        w.pointerDown(at);
        w.step();
        for (int f = 0; f < 60 * 20; ++f) {
            // Measured afresh each frame from the view's real position, so the drag corrects
            // itself when the view is held back at the edge of its area.
            const eng::Vec3 to = game->Photos[static_cast<std::size_t>(game->currentPhoto)].Pos - game->_transform->transform().localPosition();
            // Stopping at 0.4 of the shooting distance leaves a margin: if a shot is allowed
            // within 1, the drag goes on to 0.4.
            if (std::hypot(to.x, to.y) < game->minDistanceToTakeShot * 0.4f) break;
            // The picture follows the finger: the view goes the other way. y is down on the screen.
            const float perPixel = game->WorldPerPixel();
            // The finger moves at most 24 pixels a frame on each axis. With 0.01 units to a pixel,
            // a target 3 units to the right asks for -300 pixels and gets -24, so the finger goes
            // left and the view right.
            const float px = std::clamp(-to.x / perPixel, -24.0f, 24.0f);
            const float py = std::clamp(to.y / perPixel, -24.0f, 24.0f);
            at = {at.x + px, at.y + py};
            if (at.x < 40 || at.x > 1240 || at.y < 40 || at.y > 680) {
                // The finger reaches the edge: lifted and put down again in the middle.
                w.pointerUp(at);
                // The lift and the new press each get a frame of their own, so the jump back to
                // the middle is not taken as a drag.
                w.step();
                at = start;
                w.pointerDown(at);
                w.step();
                continue;
            }
            w.pointerMove(at);
            w.step();
        }
        w.pointerUp(at);
        w.step();
    }
    // The wait must come first, because the conditions after it describe the state once the player
    // can move again; they are read once and not waited for.
    [[nodiscard]] bool streetBack() {
        // Over for the additive scenes too: the next one (a memory on the bench) may be shown.
        return w.stepUntil([] { return Story_GamePlay::Instance->CanMove(); }, 60 * 10) &&
               eng::Engine::current().findScene(content::story::kTakePhotoScene) == nullptr &&
               !StoryAdditive::AdditiveSystem::Instance->IsShowing &&
               std::all_of(Story_GamePlay::Instance->HiddenUnderAdditive.begin(), Story_GamePlay::Instance->HiddenUnderAdditive.end(),
                           [](const eng::Ref<eng::GameObject>& b) { return b->activeSelf(); });
    }

    Story_Minigame_TakePhoto* game = nullptr;
    eng::Camera* streetCamera = nullptr;
    int checkpoint = 0;
};

TEST_F(TakePhotoScene, ThreeDragsAndShotsTakeEveryPhotoAndGiveTheStreetBack) {
    EXPECT_FALSE(Story_GamePlay::Instance->CanMove()) << "the street is frozen under the game";
    for (const auto& b : Story_GamePlay::Instance->HiddenUnderAdditive)
        EXPECT_FALSE(b->activeSelf()) << b->name() << ": the street's buttons are put away under the game";
    EXPECT_EQ(eng::Camera::main(), game->_camera.get()) << "the game's camera shows";
    EXPECT_FALSE(CoinSystem::Instance->IsVisible()) << "no wallet over the picture";
    const eng::GameObject* board = Story_GamePlay::Instance->gameObject().findChild("HUD/TaskBoard");
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->activeInHierarchy()) << "no task board over the top of the picture";
    ASSERT_EQ(game->Photos.size(), 3u);
    eng::GameObject& shot = game->_shotButton->gameObject();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Written as "not both" because a target may already be in reach when its turn comes; only
        // a usable button outside the distance is wrong.
        EXPECT_FALSE(game->_shotButton->interactable() && game->DistanceToTarget() >= game->minDistanceToTakeShot);
        dragOntoTarget();
        ASSERT_LT(game->DistanceToTarget(), game->minDistanceToTakeShot) << "the drag reached the target";
        EXPECT_TRUE(game->_shotButton->interactable());
        EXPECT_NEAR(game->_camera->orthographicSize(), game->Photos[static_cast<std::size_t>(i)].Zoom, 0.2f) << "zoomed in on target";
        click(shot);
        w.stepSeconds(0.5f);
        // The third shot ends the game, so only the first two are followed by a next target and
        // have their flight checked.
        if (i < 2) {
            EXPECT_EQ(game->currentPhoto, i + 1);
            w.stepSeconds(0.8f);
            // The photo has flown to its slot.
            auto* photo = game->_photos[static_cast<std::size_t>(i)].get();
            ASSERT_TRUE(photo->IsActive());
            // The photo and its slot are compared by their positions on the canvas, so they need
            // not share a parent.
            const eng::Vec2 slot = eng::RectTransform::of(*game->Photos[static_cast<std::size_t>(i)].Target).positionOnCanvas();
            const eng::Vec2 rest = eng::RectTransform::of(photo->gameObject()).positionOnCanvas();
            EXPECT_NEAR(rest.x, slot.x, 1.0f);
            EXPECT_NEAR(rest.y, slot.y, 1.0f);
            EXPECT_NEAR(photo->transform().localScale().x, 0.2f, 1e-3f);
        }
    }
    EXPECT_TRUE(game->Ended());
    // Only once this conversation is over can the street be given back, so it comes before
    // streetBack().
    talkThrough(); // the closing conversation
    ASSERT_TRUE(streetBack()) << "the additive scene is gone and the street unfrozen";
    EXPECT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("Photos_Taken"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPointD, checkpoint + 1) << "exactly one checkpoint on";
    EXPECT_EQ(eng::Camera::main(), streetCamera);
    EXPECT_TRUE(CoinSystem::Instance->IsVisible()) << "the street's wallet is back";
}

TEST_F(TakePhotoScene, SkippingAsksFirstAndYesEndsLikeTheLastShot) {
    MessageBox& box = *MessageBox::Instance;
    click(*game->_skipButtonObj);
    ASSERT_TRUE(box.IsShowing());
    EXPECT_FALSE(game->canPlay) << "no dragging during the question";
    click(*box.NoButtonObj);
    // Half a second for the box to close and hand control back to the game.
    w.step(30);
    EXPECT_TRUE(game->canPlay) << "no: back to the game";
    EXPECT_FALSE(game->Ended());
    click(*game->_skipButtonObj);
    ASSERT_TRUE(box.IsShowing());
    click(*box.YesButtonObj);
    w.step(30);
    EXPECT_TRUE(game->Ended());
    talkThrough();
    ASSERT_TRUE(streetBack());
    EXPECT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("Photos_Taken"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPointD, checkpoint + 1);
}

// Two fingers on the real game, the first landing on the skip button: a
// pinch, which zooms out with the slider in step and taps nothing.
TEST_F(TakePhotoScene, APinchOverTheSkipButtonZoomsAndTapsNothing) {
    ASSERT_TRUE(game->ZoomSlider) << "the game is built with its slider";
    const float closest = game->_camera->orthographicSize();
    ASSERT_NEAR(game->ZoomSlider->value(), 1.0f, 1e-4f) << "each target opens at its own zoom";
    const eng::Vec2 skip = eng::RectTransform::of(*game->_skipButtonObj).screenRect().center();
    const eng::Vec2 other = skip + eng::Vec2{0, 240};
    // For one frame this is an ordinary press on the skip button. The second finger has to turn it
    // into a pinch, so that the later release does not count as a click.
    eng::Input::injectTouchDown(1, skip);
    w.step();
    eng::Input::injectTouchDown(2, other);
    w.step();
    // The fingers come together to half their distance, in four frames.
    for (int i = 1; i <= 4; ++i) {
        // Each finger moves 15 pixels a frame towards the other, 60 in all, so the spread shrinks
        // from 240 to 120.
        eng::Input::injectTouchMove(1, skip + eng::Vec2{0, 15.0f * static_cast<float>(i)});
        eng::Input::injectTouchMove(2, other - eng::Vec2{0, 15.0f * static_cast<float>(i)});
        w.step();
    }
    eng::Input::injectTouchUp(2, other - eng::Vec2{0, 60});
    eng::Input::injectTouchUp(1, skip + eng::Vec2{0, 60});
    // Extra frames give a message box opened by a late click time to appear before the check.
    w.step(10);
    EXPECT_FALSE(MessageBox::Instance->IsShowing()) << "the skip button was not tapped";
    EXPECT_TRUE(game->canPlay);
    EXPECT_EQ(game->currentPhoto, 0);
    const float size = game->_camera->orthographicSize();
    EXPECT_NEAR(size, closest * 2.0f, 1e-3f) << "half the spread: twice the view";
    const Story_Minigame_TakePhoto::Photo& target = game->Photos[0];
    // The widest view is never narrower than the target's own zoom, even when that lies above
    // _maxZoom.
    const float widest = std::max(game->_maxZoom, target.Zoom);
    // The slider runs from 0 at the widest view to 1 at the target's zoom. With a widest of 6 and
    // a target of 2, a size of 4 gives (6 - 4) / (6 - 2) = 0.5.
    EXPECT_NEAR(game->ZoomSlider->value(), (widest - size) / (widest - target.Zoom), 1e-3f) << "the slider follows";
}

} // namespace
