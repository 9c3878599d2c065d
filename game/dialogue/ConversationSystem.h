#pragma once
// The conversation player: the one way the game talks to the player in
// dialogue. PlayConversation freezes the story character (when a street is
// running), mutes the street's cars, makes copies of the cast's avatars,
// shows each line in the right or left speech panel, advances on touches,
// and once the last line has been hidden tears everything down and calls the
// caller back (with true), after the screen is hidden, so the callback may
// start another conversation at once.
//
// A conversation is refused (callback false, nothing changes) while IsPlaying
// is set by someone else, and while another conversation is still playing:
// every accepted conversation gets its callback exactly once.
//
// Around the panels: a backlog of the last lines (a button, the wheel up or
// the L key opens it), skip (toggled with its button, or held with Control)
// which runs through lines this player has read before and stops at the
// first new one, and auto-advance at a chosen speed. Skip and the auto speed
// are remembered; which lines were read is remembered per player and
// conversation.
//
// Development builds: the Z key ends the conversation at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dialogue/ConversationData.h"

namespace game::Conversation {

class ConversationAvatar;
class ConversationBacklog;
class ConversationVision;

// The hooks of ConversationSystem::StoryGameplay (declared out here so that
// the class can hold them as a static member).
struct ConversationStoryHooks final {
    eng::Hook<void()> FreezeCharacter{"ConversationSystem::StoryGameplay.FreezeCharacter"};
    eng::Hook<void()> UnFreeze{"ConversationSystem::StoryGameplay.UnFreeze"};
    void reset() {
        FreezeCharacter.reset();
        UnFreeze.reset();
    }
};

class ConversationSystem final : public eng::Component {
public:
    using OnStartConveration = std::function<void(const std::vector<std::string>& names)>;

    // How the story gameplay freezes and releases its character (a stack:
    // nesting is allowed). The street's gameplay installs both for as long as
    // it lives; with none installed there is nothing to freeze.
    using StoryGameplayHooks = ConversationStoryHooks;
    static inline StoryGameplayHooks StoryGameplay;

    static inline eng::Ref<ConversationSystem> Instance;

    // Authored.
    eng::Ref<eng::GameObject> ScreenRoot;
    eng::Ref<ConversationVision> RightVision;
    eng::Ref<ConversationVision> LeftVision;
    // Where the avatar copies wait while not in a panel; the screen root when unset.
    eng::Ref<eng::GameObject> CastRoot;
    // The page that dims what lies behind the panels (may be unset); a scene drawn
    // to be seen under the conversation lightens it while it is on.
    eng::Ref<eng::Image> Backdrop;
    bool IsPlaying = false;
    // A conversation is on screen (or starting): a new one would be refused.
    [[nodiscard]] bool IsBusy() const { return IsPlaying || m_inConversation; }
    int PersianTextLineSize = 52;
    int PersianTextLineSizeWithoutAvatar = 70;
    int EnglishTextLineSize = 52;
    int EnglishTextLineSize_iPad = 40;
    int EnglishTextLineSizeWithoutAvatar = 70;
    int EnglishTextLineSizeWithoutAvatar_iPad = 56;
    eng::Ref<eng::AudioSource> AudioSource;
    // The controls beside the panels (shown with the screen) and the backlog page; all optional.
    eng::Ref<eng::GameObject> Controls;
    eng::Ref<ConversationBacklog> Backlog;
    eng::Ref<eng::Text> SkipLabel;
    eng::Ref<eng::Text> AutoLabel;

    // Seconds a typed-out line stays before auto-advance moves on, by speed 1..3,
    // plus a little for each character.
    static constexpr float kAutoPause[3] = {2.6f, 1.6f, 0.8f};
    static constexpr float kAutoPerCharacter = 0.02f;
    static constexpr float kSkipPause = 0.08f;
    static constexpr int kAutoSpeeds = 3;

    eng::Event<const std::vector<std::string>&> OnStartConversationEvent;
    eng::Event<> OnEndConversationEvent;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void PlayConversation(std::shared_ptr<const ConversationData> data, std::function<void(bool)> onEndConversation = {});
    void OnClickOnScreen();
    void visionReadyForEnd();
    void EndVisionDialogue(ConversationVision* vision);
    void FinalVisionFinished();
    void EndTalk();

    // 0: off; 1..3: slow, normal, fast.
    [[nodiscard]] static int AutoSpeed();
    static void SetAutoSpeed(int speed);
    [[nodiscard]] static bool SkipOn();
    static void SetSkip(bool on);
    void ToggleSkip();
    void CycleAuto();
    void OpenBacklog();
    // True when this player has read line `index` of the conversation from `source` before.
    [[nodiscard]] static bool WasRead(const std::string& source, int index);

    // True from an accepted PlayConversation until its end.
    [[nodiscard]] bool InConversation() const { return m_inConversation; }
    [[nodiscard]] int CurrentLine() const { return _conversationCounter; }
    [[nodiscard]] const std::vector<eng::Ref<ConversationAvatar>>& CurrentAvatars() const { return _currentAvatars; }
    [[nodiscard]] ConversationVision* CurrentVision() const { return _currentVision.get(); }

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("ScreenRoot", ScreenRoot).need("RightVision", RightVision).need("LeftVision", LeftVision)
            .need("CastRoot", CastRoot).need("AudioSource", AudioSource);
    }

private:
    void refreshControls();
    void showScreen(bool on);
    // Skip and auto: the touch they stand in for, once the line is typed out and has stood long enough.
    void advanceByItself();
    void markRead();
    float m_standing = 0.0f; // seconds the typed-out line has waited

    void _playConversationList();
    void _playNewDialogueStaff(ConversationAvatar* speaker);
    [[nodiscard]] bool hasLineLeft() const;

    std::shared_ptr<const ConversationData> _currentData;
    std::function<void(bool)> _onEndConversation;
    int _conversationCounter = 0;
    std::vector<eng::Ref<ConversationAvatar>> _currentAvatars;
    eng::Ref<ConversationVision> _currentVision;
    int _lastAvatarUsedIndex = -1;
    eng::Ref<ConversationAvatar> ca;

    bool m_inConversation = false;
    long long m_startFrame = -1; // a press of the frame the conversation opened in was meant for something else
    // True when a touch at the pointer is the conversation's: it lands on its
    // own screen (or on nothing), not on another page above it such as the message box.
    [[nodiscard]] bool touchIsOurs() const;
    bool m_frozeStory = false;
    eng::TimerId m_startSoundTimer = 0;
};

} // namespace game::Conversation
