#pragma once
// The menu's bot: from the title screen into the room, then the play button,
// touched as a player would (through eng::BotScreen only). A notice in the
// message box is dismissed first. Asked to replay a chapter, it opens the
// chapter page and touches that chapter's row instead; back in the menu after
// the replay, it quits. Its part is over when the menu is left: it
// destroys its host, and a later visit of the menu gets a new bot. A menu it
// cannot leave within a minute ends the run as stuck.
#include "engine/core/Component.h"

namespace eng {
class BotScreen;
}

namespace game {

class Menu_Bot final : public eng::Component {
public:
    // Registers the bot for the "Menu" scene.
    static void Register();

    int Replay = 0; // the chapter (1..) to replay; 0: play on

    void update() override;

private:
    void replay();
    // A replay was started in this run (the menu gets a new bot when it comes back).
    static bool& replayStarted() {
        static bool started = false;
        return started;
    }
    [[nodiscard]] static eng::BotScreen& screen();
    bool tapIfShown(eng::GameObject& target);
    int m_wait = 30; // frames before the next touch
    float m_inMenu = 0.0f; // seconds
    float m_quitIn = -1.0f; // seconds
};

} // namespace game
