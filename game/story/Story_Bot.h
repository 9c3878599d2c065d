#pragma once
// The story's bot: plays the street and the episodes' films as a player
// would, one touch at a time, through eng::BotScreen only. It reads what the
// screen shows and answers the topmost thing first: a notice or question in
// the message box, a conversation (touched on line by line), a multiple-choice
// question (a topic still open), the purchase page, the loading page of an
// additive scene (it waits), the photo game (it drags the view onto the target
// and shoots). Otherwise it buys a companion's next stage when its tag shows
// and the coins are ample (never in a replay), touches a point's marker, or,
// with no marker in view, holds the walk button on the side an edge arrow
// points to. A replay's closing films lead back to the menu, whose bot ends the run.
//
// It is done when the story stands at its last checkpoint after the closing
// films, or at the last checkpoint with nothing left to touch (a run resumed
// there): it quits. Finding nothing to do for kStuckSeconds before that, it
// gives up with what it saw, and the run fails.
//
// One bot plays one scene: it destroys its host when another scene becomes
// the active one, and the scene gets a new bot when it is shown again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/testing/BotLookup.h"

namespace eng {
class BotScreen;
}

namespace game {

class E01_EndCinematic;
class E01_StartCinematic;
class Story_Companion;
class Story_GamePlay;
class Story_IPVisual;
class Story_Minigame_TakePhoto;

class Story_Bot final : public eng::Component {
public:
    static constexpr const char* kStreet = "Story_City";
    static constexpr const char* kStartFilm = "Story_E01_StartCinematic";
    static constexpr const char* kEndFilm = "Story_E01_EndCinematic";
    // Game time with nothing to do before the bot gives up.
    static constexpr float kStuckSeconds = 30.0f;
    // Time on the street without reaching a checkpoint before the bot gives up.
    static constexpr float kNoProgressSeconds = 300.0f;
    // A companion's stage is bought only with this much to spare.
    static constexpr int kCoinMargin = 100;

    // Registers the bot for the street and the films, and nothing else.
    static void Register();

    std::string Scene;      // the scene it plays
    std::string OpenedFrom; // the scene active before it

    void start() override;
    void update() override;

private:
    [[nodiscard]] static eng::BotScreen& screen();
    // Taps `target` when it can be touched now; true when it is shown (tapped or not).
    bool tapIfShown(eng::GameObject& target);
    void acted(int paceFrames);
    void noteProgress();
    // At each checkpoint, once nothing is over the street: a freeze left on
    // its stack would keep the player from walking for good.
    void checkFreeze(const Story_GamePlay& g);
    // One look at the screen and at most one touch; m_saw says what it showed.
    void decide();
    bool film();
    bool modal();
    bool street(Story_GamePlay& g);
    bool finish(const std::string& how);
    bool photo(Story_Minigame_TakePhoto& p);
    bool companions(Story_GamePlay& g);
    bool markers();
    bool followArrow(Story_GamePlay& g);
    void walk(Story_GamePlay& g, bool right, eng::GameObject* until, float seconds);
    void keepWalking();
    void stopWalking();

    eng::Ref<eng::GameObject> m_walkUntil; // held until this can be touched
    bool m_walking = false;
    float m_walkLeft = 0.0f;
    int m_wait = 30; // frames
    float m_idle = 0.0f; // seconds with nothing to do
    bool m_paced = true; // the wait under way follows a touch
    float m_quitIn = -1.0f;
    float m_endIdle = 0.0f; // seconds at the last checkpoint with nothing to touch
    int m_freezeChecked = -1;    // the last checkpoint whose freeze depth was seen 0
    float m_frozenSettled = 0.0f; // seconds frozen with nothing over the street
    bool m_cancelPurchase = false; // coins ran short: the purchase page is cancelled
    std::string m_saw;
    eng::BotLookup<E01_StartCinematic> m_startFilm;
    eng::BotLookup<E01_EndCinematic> m_endFilm;
    eng::BotLookup<Story_Minigame_TakePhoto> m_photo;
    eng::BotLookup<Story_Companion> m_companions;
};

} // namespace game
