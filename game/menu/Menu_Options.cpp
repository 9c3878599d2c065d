/*
 * Connects the options page to the settings kept by MainManager. Active fills the controls from
 * the stored values, and the change handlers store the new values first and then ask a running
 * MainManager to refresh the mixer. Resetting the game takes two questions in the message box
 * before anything is erased. The key page and the credits are opened from here but work on their
 * own.
 */
#include "game/menu/Menu_Options.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FocusSystem.h"
#include "game/economy/FreshStart.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/menu/Menu.h"
#include "game/menu/Menu_Keys.h"
#include "game/online/ServerSystem.h"
#include "game/ui/MessageBox.h"

namespace game {

std::string Menu_Options::VersionLine() {
    // With no server system the line simply ends after "ER3".
    const ServerSystem* server = ServerSystem::Instance.get();
    return "Version: " + eng::Application::version() + " - " + ServerSystem::BackEndTitleID() + "ER3" +
           (server != nullptr ? server->BackEndPlayerID : std::string());
}

void Menu_Options::Active() {
    _obj->setActive(true);
    _versionText->setText(VersionLine());
    // Shown as stored, without writing anything back.
    _musicToggle->setIsOn(!MainManager::AudioVolume_Musics_Mute(), false);
    _dialogueToggle->setIsOn(!MainManager::AudioVolume_Dialogues_Mute(), false);
    const auto show = [](eng::Slider* s, MainManager::Volume v) {
        // Volumes are stored as whole percents and the slider works in fractions: 35 is shown as
        // 0.35. A slider that is not set is skipped.
        if (s != nullptr) s->setValue(static_cast<float>(MainManager::AudioVolume(v)) / 100.0f, false);
    };
    show(_musicSlider.get(), MainManager::Volume::Music);
    show(_dialogueSlider.get(), MainManager::Volume::Dialogue);
    show(_effectsSlider.get(), MainManager::Volume::Effects);
    _largeTextToggle->setIsOn(MainManager::LargeText(), false);
}

void Menu_Options::OnVolumeChanged() {
    const auto store = [](const eng::Slider* s, MainManager::Volume v) {
        // Rounded, not cut off: 0.456 gives 45.6 and is stored as 46, where a plain cast would
        // store 45.
        if (s != nullptr) MainManager::SetAudioVolume(v, static_cast<int>(std::lround(s->value() * 100.0f)));
    };
    store(_musicSlider.get(), MainManager::Volume::Music);
    store(_dialogueSlider.get(), MainManager::Volume::Dialogue);
    store(_effectsSlider.get(), MainManager::Volume::Effects);
    if (MainManager* mm = MainManager::Instance.get()) mm->RefreshAudioMixer();
}

void Menu_Options::OnLargeTextClick() {
    if (_largeTextToggle) MainManager::SetLargeText(_largeTextToggle->isOn());
}

void Menu_Options::OnResetClick() {
    MessageBox* box = MessageBox::Instance.get();
    if (box == nullptr) return;
    box->AskMeessage(ResetTitle, ResetQuestion, [](bool yes) {
        // Looked up again because the answer comes later, when the box that asked may be gone.
        MessageBox* again = MessageBox::Instance.get();
        if (!yes || again == nullptr) return;
        again->AskMeessage(ResetSure, ResetKeeps, [](bool sure) {
            if (!sure) return;
            // Runs before the menu is loaded again, so the new menu starts from what the reset has
            // left.
            FreshStart::Run();
            Scenes::Load(SceneEnum::Menu, true);
        });
        // The second time No has the focus: two quick presses of Confirm do not erase a game.
        eng::FocusSystem* fs = eng::FocusSystem::find();
        eng::Selectable* no = again->NoButtonObj ? again->NoButtonObj->getComponent<eng::Selectable>() : nullptr;
        if (fs != nullptr && no != nullptr) fs->focus(*no);
    });
}

void Menu_Options::Deactive() {
    // The key page goes first, which also ends its wait for a key; otherwise it could still be
    // waiting when the options are opened again.
    if (_keys) _keys->Deactive();
    _obj->setActive(false);
}

void Menu_Options::OnKeysClick() {
    if (_keys) _keys->Active();
}

void Menu_Options::OnMusicToggleClick() {
    if (!_musicToggle) return;
    // The toggle says "on" and the setting says "muted", hence the negation here and in Active.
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
