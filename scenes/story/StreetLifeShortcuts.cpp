/*
 * Turns two keys of a development build into a day cycle and the photo game. The cycle is a
 * bracket around the sky's run: controls and camera change before it starts, and the callback
 * changes them back when it ends.
 */
#include "scenes/story/StreetLifeShortcuts.h"

#include "scenes/story/TakePhotoScene.h"
#include "engine/core/Application.h"
#include "engine/core/Bind.h"
#include "engine/core/Input.h"
#include "game/story/street/Story_Camera.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/Story_Input.h"
#include "game/story/street/Story_Sky.h"

namespace content::story {

void StreetLifeShortcuts::update() {
    if (!eng::Application::isDevelopmentBuild()) return;
    if (eng::Input::keyDown("c")) RunDayCycle();
    // The photo game, wherever the story stands (its points come with the episode's content).
    if (eng::Input::keyDown("p") && game::Story_GamePlay::Instance) (void)game::Story_GamePlay::Instance->PlayAdditive(kTakePhotoScene, "", "");
}

void StreetLifeShortcuts::RunDayCycle() {
    game::Story_Sky* sky = Sky.get();
    game::Story_GamePlay* g = game::Story_GamePlay::Instance.get();
    // A press during a cycle is dropped, as a second Switch would bring the camera back too early.
    if (sky == nullptr || g == nullptr || sky->isCycling) return;
    if (g->_input) g->_input->Hide();
    if (g->MyCamera) g->MyCamera->Switch();
    sky->StartCycle(eng::bindFn(this, [] {
        // The game is looked up afresh because it may be gone by then, and the controls return
        // only if the player may move.
        game::Story_GamePlay* gp = game::Story_GamePlay::Instance.get();
        if (gp == nullptr) return;
        if (gp->_input && gp->CanMove()) gp->_input->Show();
        if (gp->MyCamera) gp->MyCamera->Switch();
    }));
}

} // namespace content::story
