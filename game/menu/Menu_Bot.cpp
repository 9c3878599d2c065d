#include "game/menu/Menu_Bot.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/BotRegistry.h"
#include "engine/testing/BotScreen.h"
#include "game/menu/Menu.h"
#include "game/ui/MessageBox.h"

namespace game {
namespace {
constexpr const char* kScene = "Menu";
// Frames between one touch and the next: the screens' animations settle meanwhile.
constexpr int kPaceFrames = 20;
// After the play button: the story opens behind the fade; another touch only if it did not.
constexpr int kRetryFrames = 600;
// A menu the bot cannot leave in this long is a stuck run.
constexpr float kLongestStay = 60.0f;
} // namespace

void Menu_Bot::Register() {
    eng::BotRegistry::add(kScene, [](eng::GameObject& host, const eng::BotSettings&) { host.addComponent<Menu_Bot>(); });
}

eng::BotScreen& Menu_Bot::screen() { return eng::Engine::current().system<eng::BotScreen>(); }

bool Menu_Bot::tapIfShown(eng::GameObject& target) {
    eng::BotScreen& s = screen();
    if (!target.activeInHierarchy() || !s.isTouchable(target)) return false;
    if (s.tap(target)) m_wait = kPaceFrames;
    return true;
}

void Menu_Bot::update() {
    eng::BotScreen& s = screen();
    const eng::Scene* active = eng::Engine::current().activeScene();
    if (active == nullptr || active->name() != kScene) {
        if (!s.busy()) eng::Destroy(gameObject());
        return;
    }
    m_inMenu += eng::Time::unscaledDeltaTime();
    if (m_inMenu > kLongestStay) {
        s.giveUp("still in the menu after " + std::to_string(static_cast<int>(kLongestStay)) + " s: the play button did not lead on");
        return;
    }
    if (s.busy() || m_wait-- > 0) return;
    if (MessageBox* box = MessageBox::Instance.get(); box != nullptr && box->IsShowing()) {
        if (box->OkButtonObj) (void)tapIfShown(*box->OkButtonObj);
        return;
    }
    Menu* menu = Menu::Instance.get();
    if (menu == nullptr) return;
    if (!menu->InRoom()) {
        if (menu->_firstPage) (void)tapIfShown(*menu->_firstPage);
        return;
    }
    // Until the scene changes the play button may be touched again, after a
    // while: a touch that fell in the fade-in is a player's second try.
    if (menu->PlayButton && tapIfShown(menu->PlayButton->gameObject())) m_wait = kRetryFrames;
}

} // namespace game
