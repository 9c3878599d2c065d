/*
 * Fills and shows the options window and writes its two sound switches back. Active copies the
 * stored mutes into the toggles at each opening; a toggle's click handler stores the opposite of
 * isOn and then has MainManager refresh the mixer. The setting is stored even when there is no
 * MainManager.
 */
#include "game/menu/Menu_Options.h"

#include "engine/core/Application.h"
#include "game/frame/MainManager.h"
#include "game/menu/Menu.h"
#include "game/online/ServerSystem.h"

namespace game {

std::string Menu_Options::VersionLine() {
    // Without a session the line simply ends after "ER3".
    const ServerSystem* server = ServerSystem::Instance.get();
    return "Version: " + eng::Application::version() + " - " + ServerSystem::BackEndTitleID() + "ER3" +
           (server != nullptr ? server->BackEndPlayerID : std::string());
}

void Menu_Options::Active() {
    if (_obj) _obj->setActive(true);
    if (_versionText) _versionText->setText(VersionLine());
    // Shown as stored, without writing anything back.
    if (_musicToggle) _musicToggle->setIsOn(!MainManager::AudioVolume_Musics_Mute(), false);
    // The store keeps a mute while the toggle shows sound on, hence the negation: a stored mute of
    // true gives a toggle that is off.
    if (_dialogueToggle) _dialogueToggle->setIsOn(!MainManager::AudioVolume_Dialogues_Mute(), false);
}

void Menu_Options::Deactive() {
    if (_obj) _obj->setActive(false);
}

void Menu_Options::OnMusicToggleClick() {
    if (!_musicToggle) return;
    MainManager::SetAudioVolume_Musics_Mute(!_musicToggle->isOn());
    if (MainManager* mm = MainManager::Instance.get()) mm->RefreshAudioMixer();
}

void Menu_Options::OnDialoguesToggleClick() {
    if (!_dialogueToggle) return;
    MainManager::SetAudioVolume_Dialogues_Mute(!_dialogueToggle->isOn());
    if (MainManager* mm = MainManager::Instance.get()) mm->RefreshAudioMixer();
}

void Menu_Options::OnCreditsClick() {
    if (Menu* menu = Menu::Instance.get()) menu->ShowCredits();
}

} // namespace game
