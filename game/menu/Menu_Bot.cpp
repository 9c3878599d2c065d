#include "game/menu/Menu_Bot.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/BotRegistry.h"
#include "engine/testing/BotScreen.h"
#include "game/frame/StoryReplay.h"
#include "game/menu/Menu.h"
#include "game/menu/Menu_Chapters.h"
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
    eng::BotRegistry::add(kScene, [](eng::GameObject& host, const eng::BotSettings& settings) {
        host.addComponent<Menu_Bot>().Replay = settings.replay;
    });
}

eng::BotScreen& Menu_Bot::screen() { return eng::Engine::current().system<eng::BotScreen>(); }

bool Menu_Bot::tapIfShown(eng::GameObject& target) {
    eng::BotScreen& s = screen();
    if (!target.activeInHierarchy() || !s.isTouchable(target)) return false;
    if (s.tap(target)) m_wait = kPaceFrames;
    return true;
}

void Menu_Bot::update() {
    // Begun by the row's touch (which lands a frame or so after it is made); the menu ends it again.
    if (StoryReplay::On()) replayStarted() = true;
    eng::BotScreen& s = screen();
    const eng::Scene* active = eng::Engine::current().activeScene();
    if (active == nullptr || active->name() != kScene) {
        if (!s.busy()) eng::Destroy(gameObject());
        return;
    }
    if (m_quitIn >= 0.0f) {
        m_quitIn -= eng::Time::unscaledDeltaTime();
        if (m_quitIn < 0.0f) eng::Application::quit();
        return;
    }
    if (Replay > 0 && replayStarted()) {
        eng::Log::info("bot: the replay of chapter " + std::to_string(Replay) + " is over, back in the menu");
        m_quitIn = 1.0f;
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
    if (Replay > 0) return replay();
    // Until the scene changes the play button may be touched again, after a
    // while: a touch that fell in the fade-in is a player's second try.
    if (menu->PlayButton && tapIfShown(menu->PlayButton->gameObject())) m_wait = kRetryFrames;
}

void Menu_Bot::replay() {
    Menu_Chapters* page = Menu::Instance->_chapters.get();
    if (!page->IsOpen()) {
        // Shown but not touchable yet (the room still sliding in): touched on a later frame.
        if (!page->_openButton->activeInHierarchy())
            screen().giveUp("asked to replay chapter " + std::to_string(Replay) + ", but the room shows no chapters button");
        else (void)tapIfShown(*page->_openButton);
        return;
    }
    // The page's rows in the order shown: the chapter's number is its place on the page.
    std::vector<eng::GameObject*> shown;
    for (const Menu_Chapters::Row& r : page->Rows)
        if (r.Obj->activeInHierarchy()) shown.push_back(r.Obj.get());
    if (Replay > static_cast<int>(shown.size())) {
        screen().giveUp("asked to replay chapter " + std::to_string(Replay) + ", but the chapter page lists " + std::to_string(shown.size()));
        return;
    }
    if (tapIfShown(*shown[static_cast<std::size_t>(Replay - 1)])) m_wait = kRetryFrames;
}

} // namespace game
