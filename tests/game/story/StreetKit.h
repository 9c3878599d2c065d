#pragma once
// The street's own parts a Story_GamePlay cannot go without (the walking
// character, the camera, the walk buttons, the pause page, the loading page),
// made plainly and wired to `gameplay` under `root`. For unit fixtures that
// test something else on the street: the gameplay is then wired as the
// street's builder wires it, and the wiring check has nothing to say.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/Story_Input.h"
#include "game/story/Story_Pause.h"
#include "game/story/additive/Story_BlackLoading.h"
#include "game/story/street/Story_Camera.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/street/Story_CharacterMove.h"

namespace storytest {

struct StreetKit {
    game::Story_CharacterBody* body = nullptr;
    game::Story_CharacterMove* move = nullptr;
    game::Story_Camera* camera = nullptr;
    game::Story_Input* input = nullptr;
    game::Story_Pause* pause = nullptr;
    game::Story_BlackLoading* loading = nullptr;
};

inline StreetKit wireStreet(eng::GameObject& root, game::Story_GamePlay& gameplay) {
    StreetKit k;
    auto& bodyObj = root.createChild("Body");
    k.body = &bodyObj.addComponent<game::Story_CharacterBody>();
    k.body->StepValue = 3.0f;
    k.move = &root.addComponent<game::Story_CharacterMove>();
    k.move->MyDriver = k.body;
    auto& camObj = root.createChild("Camera");
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.setAspect(16.0f / 9.0f);
    k.camera = &camObj.addComponent<game::Story_Camera>();
    k.camera->MyCamera = cam;
    k.camera->Profiles = {{{0, 2, 0}, 4.0f}};
    auto& inputObj = root.createChild("Controls");
    k.input = &inputObj.addComponent<game::Story_Input>();
    k.input->LeftButton = inputObj.createChild("Left").addComponent<eng::Button>();
    k.input->RightButton = inputObj.createChild("Right").addComponent<eng::Button>();
    auto& pauseObj = root.createChild("Pause");
    k.pause = &pauseObj.addComponent<game::Story_Pause>();
    k.pause->PageObj = &pauseObj.createChild("Page");
    auto& loadingObj = root.createChild("Loading");
    k.loading = &loadingObj.addComponent<game::Story_BlackLoading>();
    k.loading->PageObj = &loadingObj.createChild("Page");
    k.loading->_text = loadingObj.createChild("Text").addComponent<eng::Text>();
    k.loading->FadeSeconds = 0.2f;
    gameplay.MyCharacter = k.move;
    gameplay.MyCamera = k.camera;
    gameplay._input = k.input;
    gameplay._pause = k.pause;
    gameplay.BlackLoading = k.loading;
    return k;
}

} // namespace storytest
