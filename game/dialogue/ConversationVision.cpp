/*
 * Drives one speech panel through the life of a line: show, type, wait for a touch, let go. Active
 * stores the line, wraps it and starts the show animation, whose end calls EndStartAnimation;
 * update then types the text until GoEndTyping marks it complete. A touch first completes the
 * text, and the next one reports to the conversation player, which answers through GoForEnd. The
 * flags isTyping, messageShowEnd and hasText carry the state between these steps, so calls
 * arriving at the wrong moment fall through. When an animation can't call back, its end handler is
 * called directly.
 */
#include "game/dialogue/ConversationVision.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/ConversationAvatar.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/frame/MainManager.h"
#include "game/text/PersianChar.h"
#include "game/text/PersianLang.h"
#include "game/text/Utf8.h"
#include "game/ui/AnimationEvents.h"

namespace game::Conversation {

namespace {

// Persian stands in when there is no language handler, which also keeps the crowded layout in
// Active switched off.
LanguageHandler::Language currentLanguage() {
    if (LanguageHandler* h = LanguageHandler::Instance.get()) return h->CurrentLanguage;
    return LanguageHandler::Language::Persian;
}

std::u16string shape(std::u16string_view line) {
    if (PersianLang* lang = PersianLang::Instance.get()) return lang->GetText(line);
    // Outside a game (tools, tests without the Core root) the shaper is the same table.
    static const PersianChar local;
    return local.DisplayPersianText(line);
}

// Each line shaped and ordered on its own, the lines kept top to bottom.
std::u16string shapeByLine(std::u16string_view text) {
    // The piece after the last line break is shaped too, even when empty, so the result has
    // exactly as many line breaks as the input.
    std::u16string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find(u'\n', start);
        const std::u16string_view line = text.substr(start, nl == std::u16string_view::npos ? std::u16string_view::npos : nl - start);
        out += shape(line);
        if (nl == std::u16string_view::npos) break;
        out += u'\n';
        start = nl + 1;
    }
    return out;
}

} // namespace

void ConversationVision::awake() {
    // These names are matched as text against the animation events and the strings given to
    // animatorThatCalls, so the spelling has to stay the same in all three places.
    bindAction("EndStartAnimation", [this] { EndStartAnimation(); });
    bindAction("OnEndAniamtion", [this] { OnEndAniamtion(); });
}

ConversationSystem* ConversationVision::player() const {
    if (ConversationSystem* p = Player.get()) return p;
    return ConversationSystem::Instance.get();
}

// ------------------------------------------------------------------ wrapping

std::vector<std::u16string> ConversationVision::GetLines(std::u16string_view text, int lineLength) {
    std::vector<std::u16string> lines;
    // A width that was never authored leaves the text on one line rather than one letter a line.
    if (lineLength < 1) return {std::u16string(text)};
    const auto width = static_cast<std::size_t>(lineLength);
    std::ptrdiff_t lastSpace = -1;
    std::size_t start = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u' ') lastSpace = static_cast<std::ptrdiff_t>(i);
        ++count;
        if (count < width) continue;
        // A space before start belongs to an earlier cut and can't be used again. With width 5,
        // "ab cdefgh" reaches the width at "d" and cuts at the space: "ab" is a line and the next
        // begins at "c". Counting restarts after "d", so "cdefgh" stays whole although it has six
        // letters.
        if (lastSpace >= static_cast<std::ptrdiff_t>(start)) {
            const auto cut = static_cast<std::size_t>(lastSpace);
            lines.emplace_back(text.substr(start, cut - start));
            start = cut + 1;
        } else {
            // No space to cut at since the line began: the word is cut at the
            // width, and counting starts again right after the cut.
            const std::size_t end = std::min(start + width, i + 1);
            lines.emplace_back(text.substr(start, end - start));
            start = end;
            // Steps back so that letters beyond the cut are counted again. With width 5, "ab
            // cdefghijk" is first cut at its space; the width is next reached at "i", the line
            // becomes "cdefg", and the loop resumes at "h".
            i = end - 1;
            // A space right after the cut separates words: it does not open the next line.
            if (start < text.size() && text[start] == u' ') {
                lastSpace = static_cast<std::ptrdiff_t>(start);
                ++start;
                ++i;
            }
        }
        count = 0;
    }
    // Whatever is left becomes the last line. Empty text gives one empty line, so the result has
    // at least one entry.
    lines.emplace_back(text.substr(std::min(start, text.size())));
    return lines;
}

std::vector<std::string> ConversationVision::GetLines(const std::string& utf8, int lineLength) {
    std::vector<std::string> out;
    // Converting first makes the width count UTF-16 units instead of UTF-8 bytes, of which a
    // Persian letter takes two.
    for (const auto& l : GetLines(std::u16string_view(utf::toUtf16(utf8)), lineLength)) out.push_back(utf::toUtf8(l));
    return out;
}

std::u16string ConversationVision::GetLiensAsString(const std::vector<std::u16string>& lines) {
    std::u16string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += u'\n';
        out += lines[i];
    }
    return out;
}

std::string ConversationVision::GetLiensAsString(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

// ------------------------------------------------------------------ a line

void ConversationVision::Active(ConversationAvatar* ca, const eng::AudioClipPtr& clip, const LanguageHandler::TranslatedText& tt,
                                const std::string& currentFace, eng::Color textColor, int lineLength,
                                int lineLengthWithoutAvatar, int lineLengthIpadSize, int lineLengthIpadSizeWithourAvatar) {
    eng::Text* text = MyText.get();
    if (text != nullptr) text->setText("");
    FullEnd = false;
    isTyping = false;

    const std::size_t characters = utf::toUtf16(tt.Text).size();
    eng::AudioSource* audio = AudioPlayer.get();
    if (clip && audio != nullptr) {
        isAudible = true;
        audio->setClip(clip);
        // Spreads the voice clip over the letters: 3 seconds for 60 characters gives 0.05 seconds
        // each. Empty text gets 0, which makes update finish the line at once.
        _eachLetterTypeTime = characters > 0 ? clip->length() / static_cast<float>(characters) : 0.0f;
    } else {
        isAudible = false;
        _eachLetterTypeTime = EachLetterTypeTime;
    }

    // The old avatar is released before the new one is placed. When the same speaker goes on, the
    // reverse order would switch off the avatar just shown.
    if (ConversationAvatar* shown = _currentAvatar.get()) shown->Deactive();
    _currentAvatar = nullptr;
    if (ca != nullptr) {
        _currentAvatar = ca;
        if (AvatarPlaceRect) ca->Active(*AvatarPlaceRect, currentFace);
    }

    const bool named = ca != nullptr && !ca->DisplayName.empty();
    if (NameTab) NameTab->setActive(named);
    if (named && NameText) NameText->setText(utf::toUtf8(shape(utf::toUtf16(ca->DisplayName))));

    _currentTT = tt;
    // Has to be set before the panel is shown, since EndStartAnimation ignores a panel without a
    // line. With messageShowEnd false, touches during the show animation do nothing.
    hasText = true;
    messageShowEnd = false;

    float spacing = tt.IsAlignRight ? kSpacingRight : kSpacingLeft;
    float fontSize = 0.0f;
    // A 1920 by 1080 screen (1.78) takes the wide layout, a 1024 by 768 one (1.33) the narrow
    // layout with its own line lengths.
    if (eng::Screen::aspect() >= kWideAspect) {
        LineLength = ca != nullptr ? lineLength : lineLengthWithoutAvatar;
        fontSize = tt.IsAlignRight ? kWideFontRight : kWideFontLeft;
        const LanguageHandler::Language lang = currentLanguage();
        // For other languages a trial wrap decides: four lines or more get the smaller font and
        // tighter spacing. It uses the line length before the larger-text reduction below.
        if (lang != LanguageHandler::Language::Persian && lang != LanguageHandler::Language::English &&
            GetLines(std::u16string_view(utf::toUtf16(tt.Text)), LineLength).size() >= 4) {
            fontSize = kCrowdedFont;
            spacing = kCrowdedSpacing;
        }
    } else {
        fontSize = tt.IsAlignRight ? kNarrowFontRight : kNarrowFontLeft;
        LineLength = ca != nullptr ? lineLengthIpadSize : lineLengthIpadSizeWithourAvatar;
    }

    // Larger text: bigger letters, as many fewer of them to a line, and a taller bubble for the extra line.
    const bool large = MainManager::LargeText();
    if (large) {
        fontSize *= MainManager::LargeTextScale;
        // One letter less again: wide letters round the ratio up.
        LineLength = std::max(1, static_cast<int>(static_cast<float>(LineLength) / MainManager::LargeTextScale) - 1);
    }
    if (auto* own = gameObject().getComponent<eng::RectTransform>()) {
        // The height is captured once and scaled from there each time. Scaling the current height
        // would make the bubble grow with every line; this way 200 becomes 280 and returns to 200
        // when the option is off.
        if (m_baseHeight < 0.0f) m_baseHeight = own->sizeDelta().y;
        own->setSizeDelta({own->sizeDelta().x, m_baseHeight * (large ? kLargeTextHeight : 1.0f)});
    }
    currentSplitedText = GetLiensAsString(GetLines(std::u16string_view(utf::toUtf16(tt.Text)), LineLength));
    if (text != nullptr) {
        text->setText("");
        text->setLineSpacing(spacing);
        text->setFontSize(fontSize);
        text->setColor(textColor);
        text->setAlignment(tt.IsAlignRight ? eng::Text::Align::Right : eng::Text::Align::Left, eng::Text::VAlign::Top);
        // Wrapping follows the alignment flag, while shaping and direction follow RTLRequired; the
        // two are set separately in the translated text.
        text->setWrap(!tt.IsAlignRight);
        text->setRightToLeft(tt.RTLRequired);
        const auto& insets = ca != nullptr ? TextInsetsWithAvatar : TextInsetsWithoutAvatar;
        // Without insets the rectangle keeps what it had, including insets applied for an earlier
        // line.
        if (insets) eng::RectTransform::of(text->gameObject()).stretch(insets->Left, insets->Bottom, insets->Right, insets->Top);
    }

    // A panel still showing from the previous line skips the show animation and starts typing
    // straight away.
    if (IsShown()) {
        EndStartAnimation();
        return;
    }
    gameObject().setActive(true);
    if (eng::Animator* anim = animatorThatCalls("EndStartAnimation")) {
        anim->SetTrigger(ca != nullptr ? "ShowAvatar" : "ShowNull");
    } else {
        EndStartAnimation();
    }
}

// Null covers both a missing animator and one lacking the event. Callers must then run the end
// handler themselves, or the line would never start or never finish hiding.
eng::Animator* ConversationVision::animatorThatCalls(const char* action) {
    eng::Animator* anim = BaseAnimator.get();
    if (anim == nullptr) return nullptr;
    // A panel animation that cannot call back would leave the conversation waiting for ever.
    if (const std::string why = missingAnimationEvent(anim, action); !why.empty()) {
        if (!m_animationReported)
            eng::Log::error("conversation panel '" + gameObject().name() + "': " + why + "; it goes on without the animation");
        m_animationReported = true;
        return nullptr;
    }
    return anim;
}

void ConversationVision::EndStartAnimation() {
    // An animation event that arrives after forgetLine must not start the voice or the typing.
    if (!hasText) return;
    if (isAudible) {
        if (eng::AudioSource* audio = AudioPlayer.get()) audio->Play();
    }
    typingT = 0.0f;
    typingF = 0.0f;
    isTyping = true;
    // A cut at a space swaps it for a line break, so the length is unchanged and 60 characters at
    // 0.05 seconds last the clip's 3 seconds. A cut inside a word adds one character.
    typingD = _eachLetterTypeTime * static_cast<float>(currentSplitedText.size());
}

std::string ConversationVision::ShownText(std::size_t count) const {
    count = std::min(count, currentSplitedText.size());
    // Never split a surrogate pair.
    if (count > 0 && count < currentSplitedText.size() && utf::isHighSurrogate(currentSplitedText[count - 1])) --count;
    const std::u16string_view shown(currentSplitedText.data(), count);
    // The prefix is taken in logical order and shaped afterwards, so letters appear in the order
    // they are read.
    return utf::toUtf8(_currentTT.RTLRequired ? shapeByLine(shown) : std::u16string(shown));
}

void ConversationVision::update() {
    if (!isTyping) return;
    typingT += eng::Time::deltaTime();
    typingF = typingD > 0.0f ? typingT / typingD : 1.0f;
    if (typingF >= 1.0f) {
        GoEndTyping();
        return;
    }
    const std::size_t length = currentSplitedText.size();
    // The length is unsigned: subtracting 1 from zero below would wrap round to a huge number.
    if (length == 0) {
        GoEndTyping();
        return;
    }
    const float last = static_cast<float>(length - 1);
    // Halfway through 11 characters this shows 5. It stops at length - 1; the full text comes from
    // GoEndTyping.
    const float k = std::clamp(std::nearbyint(last * typingF), 0.0f, last);
    if (eng::Text* text = MyText.get()) text->setText(ShownText(static_cast<std::size_t>(k)));
}

void ConversationVision::GoEndTyping() {
    isTyping = false;
    if (eng::Text* text = MyText.get()) text->setText(ShownText(currentSplitedText.size()));
    messageShowEnd = true;
}

// While typing, a touch only completes the text and lets the voice go on. The next touch stops the
// voice and reports; messageShowEnd is cleared before the report so that one line can't report
// twice.
void ConversationVision::PlayerTouched() {
    if (isTyping) {
        GoEndTyping();
        return;
    }
    if (!messageShowEnd) return;
    if (isAudible) {
        if (eng::AudioSource* audio = AudioPlayer.get(); audio != nullptr && audio->isPlaying()) audio->Stop();
    }
    messageShowEnd = false;
    if (ConversationSystem* p = player()) p->visionReadyForEnd();
}

// ------------------------------------------------------------------ letting go

void ConversationVision::forgetLine() {
    // Leaves the panel's visibility and FullEnd alone, so it serves both the hiding and the
    // non-hiding end.
    if (ConversationAvatar* shown = _currentAvatar.get()) shown->Deactive();
    _currentAvatar = nullptr;
    hasText = false;
    _currentTT = {};
    isTyping = false;
    messageShowEnd = false;
}

void ConversationVision::GoForEnd(bool withHide, bool fullEnd) {
    // Kept until the hide animation ends, where OnEndAniamtion reads it. Without hiding, the
    // report is immediate, the panel stays up for the next line and FinalVisionFinished isn't
    // called.
    FullEnd = fullEnd;
    if (withHide) {
        Hide();
        return;
    }
    forgetLine();
    if (ConversationSystem* p = player()) p->EndVisionDialogue(this);
}

void ConversationVision::Hide() {
    // A hidden panel has nothing to hide: the request has no effect.
    if (!IsShown()) return;
    isTyping = false;
    messageShowEnd = false;
    if (eng::Animator* anim = animatorThatCalls("OnEndAniamtion")) {
        anim->SetTrigger("Hide");
    } else {
        OnEndAniamtion();
    }
}

void ConversationVision::OnEndAniamtion() {
    gameObject().setActive(false);
    forgetLine();
    // Copied before reporting, because an Active call made during EndVisionDialogue would reset
    // FullEnd.
    const bool fullEnd = FullEnd;
    ConversationSystem* p = player();
    if (p == nullptr) return;
    p->EndVisionDialogue(this);
    if (fullEnd) p->FinalVisionFinished();
}

// Hides at once, with no animation and no report to the player. The line and avatar references
// stay until the next Active replaces them.
void ConversationVision::Deactive() {
    gameObject().setActive(false);
    isTyping = false;
    messageShowEnd = false;
}

} // namespace game::Conversation
