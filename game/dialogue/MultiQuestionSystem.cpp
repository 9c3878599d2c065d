/*
 * Runs one question from opening to closing. PlayMultiQuestion stores the data and the callback,
 * open() builds the column and freezes the character, and a button's click arrives in OnClick,
 * which plays the topic's conversation. OnEndQuestion then either brings the column back or hands
 * over to DeactiveSystem. _data doubles as the open flag, so it is set before the column is built
 * and dropped only at the close. m_choosing blocks further clicks from a choice until the buttons
 * return, and m_frozen pairs a freeze with a single release.
 */
#include "game/dialogue/MultiQuestionSystem.h"

#include <cassert>

#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/UI_MultiQuestion_Button.h"
#include "game/text/LanguageHandler.h"
#include "game/text/PersianLang.h"
#include "game/text/Utf8.h"

namespace game::MultiQuestion {

namespace {
std::string shape(const std::string& text) {
    if (PersianLang* lang = PersianLang::Instance.get()) return lang->GetText(text);
    // Outside a game (tests without the Core root) the shaper is the same table.
    static const PersianChar local;
    return utf::toUtf8(local.DisplayPersianText(utf::toUtf16(text)));
}
} // namespace

void MultiQuestionSystem::awake() {
    Instance = this;
    ScreenObj->setActive(false);
}

void MultiQuestionSystem::onDestroy() {
    // The scene going away mid-question must not leave the character frozen.
    if (m_frozen) {
        m_frozen = false;
        (void)Conversation::ConversationSystem::StoryGameplay.UnFreeze.call();
    }
    // A newer system may have taken Instance in its own awake, so only the current holder clears
    // it.
    if (Instance.get() == this) Instance = nullptr;
}

void MultiQuestionSystem::PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, eng::Vec3 targetPos,
                                            std::function<void(bool)> OnEnd) {
    // A refusal goes straight to the other overload, so the character does not turn for a question
    // that will not open.
    if (!data || IsOpen()) {
        PlayMultiQuestion(std::move(data), std::move(OnEnd));
        return;
    }
    (void)CharacterLookAtPoint.call(targetPos);
    PlayMultiQuestion(std::move(data), std::move(OnEnd));
    // Only this overload raises OnStartMultiQuestion; a question opened without a target point
    // starts without the event.
    if (IsOpen() && OnStartMultiQuestion.hasSubscribers()) OnStartMultiQuestion.invoke();
}

void MultiQuestionSystem::PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, std::function<void(bool)> OnEnd) {
    if (!data || IsOpen()) {
        eng::Log::warning(std::string("MultiQuestion: ") + (data ? "a question is already open" : "no question to open") +
                          "; this one is refused");
        if (OnEnd) OnEnd(false);
        return;
    }
    _data = std::move(data);
    questionOnEndCall = std::move(OnEnd);
    open();
}

std::string MultiQuestionSystem::GetText(const std::string& id) const {
    if (const LanguageHandler* lh = LanguageHandler::Instance.get()) {
        const LanguageHandler::TranslatedText t = lh->GetTranslatedText(id);
        return t.RTLRequired ? shape(t.Text) : t.Text;
    }
    // Without a language handler the game talks Persian.
    return shape(id);
}

void MultiQuestionSystem::open() {
    _buttons.clear();
    m_choosing = false;
    initButtons(true);
    if (!m_frozen) {
        m_frozen = true;
        (void)Conversation::ConversationSystem::StoryGameplay.FreezeCharacter.call();
    }
    ScreenObj->setActive(true);
}

// Once every topic is used, all topic buttons are disabled, so the way out is added even if the
// data does not ask for it: three used topics give four buttons.
bool MultiQuestionSystem::needsCloseButton() const {
    return _data->WithCloseQuestions || _data->AllUsed();
}

// With create set, every button is instantiated; otherwise the existing ones are initialised again
// and only those past the end of _buttons are built, such as a "..." button that was not needed
// before.
void MultiQuestionSystem::initButtons(bool create) {
    eng::RectTransform* parent = ParentOfButtonsRect.get();
    if (parent == nullptr || !_data) return;
    const int topics = topicCount();
    const int count = topics + (needsCloseButton() ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        UI_MultiQuestion_Button* b = nullptr;
        if (create || i >= static_cast<int>(_buttons.size())) {
            eng::GameObject& copy = eng::Instantiate(ButtonTemplate, &parent->gameObject(), "Button" + std::to_string(i));
            b = copy.getComponent<UI_MultiQuestion_Button>();
            assert(b != nullptr && "the button template must carry a UI_MultiQuestion_Button");
            if (b == nullptr) continue;
            _buttons.emplace_back(b);
        } else {
            b = _buttons[static_cast<std::size_t>(i)].get();
            if (b == nullptr) continue;
        }
        // The delay grows by slot: at 0.2 the first three buttons appear after 0, 0.2 and 0.4
        // seconds.
        const float delay = EachButtomDelay * static_cast<float>(i);
        if (i < topics) {
            const MultiQuestionData::Question& q = _data->Questions[static_cast<std::size_t>(i)];
            b->Init(i, GetText(q.QuestionTitleCode), delay, !q.Used(), *parent);
        } else {
            // The "..." button's index equals the topic count, which is how OnClick and
            // OnEndQuestion tell it from a topic.
            b->Init(i, "...", delay, true, *parent);
        }
    }
}

void MultiQuestionSystem::OnClick(int index) {
    if (!IsOpen() || m_choosing) return;
    m_choosing = true;
    for (const auto& ref : _buttons) {
        if (UI_MultiQuestion_Button* b = ref.get()) b->PlayGoneAnimation(b->Index == index);
    }
    eng::Log::info("Start question:" + std::to_string(index) + ":" + std::to_string(topicCount()));
    if (index < 0 || index >= topicCount()) {
        OnEndQuestion(index);
        return;
    }
    Conversation::ConversationSystem* cs = Conversation::ConversationSystem::Instance.get();
    const auto& conversation = _data->Questions[static_cast<std::size_t>(index)].Data;
    auto ended = eng::bindFn(this, [this, index](bool ok) {
        // The question may have been closed while the conversation played, and then there is no
        // _data left to work on.
        if (!IsOpen()) return;
        if (ok) {
            OnEndQuestion(index);
            return;
        }
        // Refused: the buttons have left, so bring them back rather than leave the player with nothing to touch.
        m_choosing = false;
        initButtons(false);
    });
    if (cs == nullptr || !conversation) {
        ended(false);
        return;
    }
    cs->PlayConversation(conversation, ended);
}

void MultiQuestionSystem::OnEndQuestion(int index) {
    const int topics = topicCount();
    const bool isTopic = index >= 0 && index < topics;
    // The mark is set before AllUsed is asked, so playing the last unused topic closes the
    // question.
    if (isTopic) _data->Questions[static_cast<std::size_t>(index)].SetUsed(true);
    if (!isTopic || _data->AllUsed()) {
        DeactiveSystem();
        return;
    }
    m_choosing = false;
    initButtons(false);
}

void MultiQuestionSystem::DeactiveSystem() {
    for (const auto& ref : _buttons) {
        if (UI_MultiQuestion_Button* b = ref.get()) eng::Destroy(b->gameObject());
    }
    _buttons.clear();
    if (m_frozen) {
        m_frozen = false;
        (void)Conversation::ConversationSystem::StoryGameplay.UnFreeze.call();
    }
    // Read now, because _data is released before the callback needs the answer.
    const bool allUsed = _data && _data->AllUsed();
    ScreenObj->setActive(false);
    // The callback is moved out and all state cleared before it runs, so it may open the next
    // question at once without being refused.
    std::function<void(bool)> cb = std::move(questionOnEndCall);
    questionOnEndCall = nullptr;
    _data.reset();
    m_choosing = false;
    if (cb) cb(allUsed);
    if (OnEndMultiQuestion.hasSubscribers()) OnEndMultiQuestion.invoke();
}

} // namespace game::MultiQuestion
