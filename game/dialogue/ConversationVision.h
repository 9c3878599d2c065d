#pragma once
// One speech panel of the conversation screen (right or left). It shows one
// line at a time: the speaker's avatar in its slot and the text typed letter
// by letter, in step with the line's voice clip (or EachLetterTypeTime per
// character without one). Its animator has the triggers "ShowAvatar",
// "ShowNull" and "Hide"; the ends of the show animations call
// "EndStartAnimation" and the end of the hide animation "OnEndAniamtion".
//
// The component sits on the panel object with the animator: hiding the panel
// deactivates that object (and with it the animator, the voice and the avatar
// in the slot).
//
// Right-to-left lines (Persian) are wrapped here, in logical order, by
// GetLines; the text element does not wrap them itself. Each line is shaped
// on its own so the first line read stays on top.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dialogue/ConversationEnums.h"
#include "game/text/LanguageHandler.h"

namespace game::Conversation {

class ConversationAvatar;
class ConversationSystem;

class ConversationVision final : public eng::Component {
public:
    // Layout by the screen's width over height.
    static constexpr float kWideAspect = 1.69f;
    static constexpr float kWideFontRight = 26.0f;
    static constexpr float kWideFontLeft = 23.0f;
    static constexpr float kNarrowFontRight = 21.0f;
    static constexpr float kNarrowFontLeft = 18.0f;
    static constexpr float kCrowdedFont = 21.0f;
    static constexpr float kCrowdedSpacing = 0.7f;
    static constexpr float kSpacingRight = 1.2f;
    static constexpr float kSpacingLeft = 0.9f;

    // Authored.
    VisionAlign MyVision = VisionAlign::Right;
    eng::Ref<eng::RectTransform> AvatarPlaceRect;
    eng::Ref<eng::Text> MyText;
    // The speaker's name on a tab over the panel; hidden for a speaker without one.
    eng::Ref<eng::GameObject> NameTab;
    eng::Ref<eng::Text> NameText;
    float EachLetterTypeTime = 0.04f;
    eng::Ref<eng::Animator> BaseAnimator;
    eng::Ref<eng::AudioSource> AudioPlayer;
    // The player to report to; ConversationSystem::Instance when unset.
    eng::Ref<ConversationSystem> Player;
    // When set, the text's rectangle is stretched over its parent with these
    // insets (canvas units), so a line without an avatar can use the slot's room.
    struct TextInsets {
        float Left = 0.0f;
        float Bottom = 0.0f;
        float Right = 0.0f;
        float Top = 0.0f;
    };
    std::optional<TextInsets> TextInsetsWithAvatar;
    std::optional<TextInsets> TextInsetsWithoutAvatar;

    // Run-time state.
    int LineLength = 0;
    float _eachLetterTypeTime = 0.0f;
    bool isAudible = false;
    std::u16string currentSplitedText;
    bool messageShowEnd = false;
    bool hasText = false; // _currentTT holds a line
    LanguageHandler::TranslatedText _currentTT;
    eng::Ref<ConversationAvatar> _currentAvatar;
    bool isTyping = false;
    float typingT = 0.0f;
    float typingF = 0.0f;
    float typingD = 0.0f;
    bool FullEnd = false;

    void awake() override;
    void update() override;

    void Active(ConversationAvatar* ca, const eng::AudioClipPtr& clip, const LanguageHandler::TranslatedText& tt,
                const std::string& currentFace, eng::Color textColor, int lineLength, int lineLengthWithoutAvatar,
                int lineLengthIpadSize, int lineLengthIpadSizeWithourAvatar);
    void GoForEnd(bool withHide, bool fullEnd);
    void PlayerTouched();
    void Deactive();
    void Hide();
    void EndStartAnimation();
    void OnEndAniamtion();

    // Greedy wrap on spaces, `lineLength` characters (UTF-16 units) at most
    // counted from where the last cut was decided. A word with no space to cut
    // at within the width is cut after the width's last character. A width
    // below 1 does not wrap.
    [[nodiscard]] static std::vector<std::u16string> GetLines(std::u16string_view text, int lineLength);
    [[nodiscard]] static std::vector<std::string> GetLines(const std::string& utf8, int lineLength);
    [[nodiscard]] static std::u16string GetLiensAsString(const std::vector<std::u16string>& lines);
    [[nodiscard]] static std::string GetLiensAsString(const std::vector<std::string>& lines);

    // What the text element shows for the first `count` characters of the line.
    [[nodiscard]] std::string ShownText(std::size_t count) const;
    // True while the panel object is shown.
    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("AvatarPlaceRect", AvatarPlaceRect).need("MyText", MyText).need("BaseAnimator", BaseAnimator)
            .need("AudioPlayer", AudioPlayer).need("Player", Player);
    }

    // How much taller the bubble stands with the larger-text option.
    static constexpr float kLargeTextHeight = 1.4f;

private:
    float m_baseHeight = -1.0f; // the bubble's authored height
    // BaseAnimator when it can call `action`; else null, with the reason logged (once).
    [[nodiscard]] eng::Animator* animatorThatCalls(const char* action);
    bool m_animationReported = false;
    void GoEndTyping();
    [[nodiscard]] ConversationSystem* player() const;
    void forgetLine();
};

} // namespace game::Conversation
