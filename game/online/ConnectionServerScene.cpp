/*
 * Drives the connection page: starting the scene connects at once, and the session answers through
 * two bound callbacks, one leading to the menu and one to the error page. Connect first puts the
 * page back to its indicator, so it can be called again after an error.
 */
#include "game/online/ConnectionServerScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "game/frame/Scenes.h"

namespace game {

void ConnectionServerScene::start() {
    SceneControllerStart();
    Connect();
}

void ConnectionServerScene::Connect() {
    ConnectingObj->setActive(true);
    ErrorPage->setActive(false);
    // Without a session no callback would ever come, so the error page is shown directly instead
    // of leaving the indicator up.
    if (!ServerSystem::Instance) {
        eng::Log::warning("connection page: there is no online session");
        onError(ServerSystem::Error::FailedToConnect);
        return;
    }
    ServerSystem::Instance->Connect(eng::bind(this, &ConnectionServerScene::onSucces),
                                    eng::bind(this, &ConnectionServerScene::onError));
}

void ConnectionServerScene::onSucces() {
    ConnectingObj->setActive(false);
    ErrorPage->setActive(false);
    Scenes::Load(SceneEnum::Menu, true);
}

void ConnectionServerScene::onError(ServerSystem::Error error) {
    ConnectingObj->setActive(false);
    ErrorPage->setActive(true);
    if (!ErrorText) return;
    if (error == ServerSystem::Error::FailedToConnect) ErrorText->setText(FailedToConnectText);
    else if (error == ServerSystem::Error::NoInternet) ErrorText->setText(NoInternetText);
}

} // namespace game
