#include "game/dialogue/ConversationSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/input/Actions.h"
#include "engine/ui/FocusSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGraphic.h"
#include "game/dialogue/ConversationAvatar.h"
#include "game/dialogue/ConversationVision.h"
#include "game/frame/MainManager.h"
#include "game/text/LanguageHandler.h"

namespace game::Conversation {

namespace {

LanguageHandler::TranslatedText translate(const std::string& id) {
    if (LanguageHandler* h = LanguageHandler::Instance.get()) return h->GetTranslatedText(id);
    // Without a language handler the game talks Persian, as its handler does by default.
    return LanguageHandler::TranslatedText{id, true, true};
}

bool persian() {
    if (LanguageHandler* h = LanguageHandler::Instance.get()) return h->CurrentLanguage == LanguageHandler::Language::Persian;
    return true;
}

} // namespace

void ConversationSystem::awake() {
    Instance = this;
    for (ConversationVision* v : {RightVision.get(), LeftVision.get()}) {
        if (v != nullptr && !v->Player) v->Player = this;
    }
}

void ConversationSystem::start() {
    IsPlaying = false;
    if (!m_inConversation) {
        if (eng::GameObject* root = ScreenRoot.get()) root->setActive(false);
    }
}

void ConversationSystem::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ConversationSystem::update() {
    if (!m_inConversation) return;
    if (eng::Application::isDevelopmentBuild() && (eng::Input::keyDown("z") || eng::Actions::down(eng::Action::Skip))) {
        eng::Log::info("Conversation: skipped (Z)");
        // Hide at once what is on screen, so no hide animation reports in later.
        for (ConversationVision* v : {RightVision.get(), LeftVision.get()}) {
            if (v != nullptr) v->Deactive();
        }
        if (auto* voice = AudioSource.get()) voice->Stop();
        FinalVisionFinished();
        return;
    }
    if (eng::Input::pointerDown() && eng::Time::frameCount() != m_startFrame && touchIsOurs()) {
        OnClickOnScreen();
        return;
    }
    // Keys and controllers as a tap: a page open over the conversation (a
    // question, the pause page) has them first.
    if (eng::Time::frameCount() != m_startFrame && !eng::FocusSystem::pageOpen() &&
        (eng::Actions::down(eng::Action::Confirm) || eng::Input::keyDown("Space"))) {
        eng::Actions::consume(eng::Action::Confirm);
        eng::Input::consumeKeyDown("Space");
        OnClickOnScreen();
    }
}

bool ConversationSystem::touchIsOurs() const {
    const eng::UIGraphic* hit = eng::Engine::current().system<eng::UIEventSystem>().raycast(eng::Input::pointerPosition());
    const eng::GameObject* root = ScreenRoot.get();
    if (hit == nullptr || root == nullptr) return true;
    for (const eng::GameObject* g = &hit->gameObject(); g != nullptr; g = g->parent())
        if (g == root) return true;
    return false;
}

void ConversationSystem::PlayConversation(std::shared_ptr<const ConversationData> data, std::function<void(bool)> onEndConversation) {
    if (IsPlaying || m_inConversation) {
        if (m_inConversation) {
            eng::Log::warning("Conversation: '" + (data ? data->Source : std::string("(none)")) +
                              "' refused: another conversation is still playing");
        }
        if (onEndConversation) onEndConversation(false);
        return;
    }
    if (!data) {
        eng::Log::error("Conversation: PlayConversation without a conversation");
        if (onEndConversation) onEndConversation(false);
        return;
    }
    m_inConversation = true;
    m_startFrame = eng::Time::frameCount();

    if (OnStartConversationEvent.hasSubscribers()) {
        std::vector<std::string> names;
        names.reserve(data->Avatars.size());
        for (const auto& a : data->Avatars) names.push_back(a ? a->CharacterName : std::string());
        OnStartConversationEvent.invoke(names);
    }

    m_frozeStory = false;
    if (StoryGameplay.FreezeCharacter.call()) m_frozeStory = true;
    if (MainManager* mm = MainManager::Instance.get()) mm->MuteCars();

    if (eng::GameObject* root = ScreenRoot.get()) root->setActive(true);
    for (ConversationVision* v : {RightVision.get(), LeftVision.get()}) {
        if (v != nullptr) v->Deactive();
    }

    _currentVision = nullptr;
    _currentData = std::move(data);
    _onEndConversation = std::move(onEndConversation);
    _conversationCounter = 0;
    ca = nullptr;

    _currentAvatars.clear();
    eng::GameObject* castRoot = CastRoot ? CastRoot.get() : ScreenRoot.get();
    if (castRoot == nullptr) castRoot = &gameObject();
    for (const auto& t : _currentData->Avatars) {
        if (!t) {
            _currentAvatars.emplace_back(nullptr);
            continue;
        }
        ConversationAvatar& copy = t->Instantiate(*castRoot);
        copy.Deactive();
        _currentAvatars.emplace_back(copy);
    }

    if (_currentData->IsStartWithCustomSound && _currentData->StartSound && AudioSource) {
        AudioSource->setClip(_currentData->StartSound);
        AudioSource->Play();
        m_startSoundTimer = invoke(
            [this] {
                m_startSoundTimer = 0;
                _playConversationList();
            },
            _currentData->StartSound->length());
        return;
    }
    _playConversationList();
}

bool ConversationSystem::hasLineLeft() const {
    return _currentData && _conversationCounter >= 0 &&
           static_cast<std::size_t>(_conversationCounter) < _currentData->Dialogues.size();
}

void ConversationSystem::_playConversationList() {
    if (!_currentData) {
        EndTalk();
        return;
    }
    const auto& lines = _currentData->Dialogues;
    eng::Log::info(std::to_string(_conversationCounter) + ":" + std::to_string(lines.size()));
    if (!hasLineLeft()) {
        EndTalk();
        return;
    }
    const ConversationData::Dialogue& d = lines[static_cast<std::size_t>(_conversationCounter)];
    if (!d.WithoutAvatar) {
        if (d.AvatarIndex >= 0 && static_cast<std::size_t>(d.AvatarIndex) < _currentAvatars.size()) {
            ca = _currentAvatars[static_cast<std::size_t>(d.AvatarIndex)];
        } else {
            // Loaded assets cannot get here (the loader refuses them); data built in code can.
            eng::Log::error(_currentData->Source + ": line " + std::to_string(_conversationCounter) + " names speaker " +
                            std::to_string(d.AvatarIndex) + " outside the cast; shown with the previous speaker");
        }
    }
    ConversationVision* current = _currentVision.get();
    if (current == nullptr) {
        _playNewDialogueStaff(ca.get());
        return;
    }
    if (_lastAvatarUsedIndex == d.AvatarIndex && current->MyVision == d.Vision) {
        current->GoForEnd(false, false);
        return;
    }
    current->GoForEnd(true, false);
}

void ConversationSystem::EndVisionDialogue(ConversationVision* /*vision*/) {
    if (hasLineLeft()) {
        _playNewDialogueStaff(ca.get());
        return;
    }
    EndTalk();
}

void ConversationSystem::_playNewDialogueStaff(ConversationAvatar* speaker) {
    if (!hasLineLeft()) return;
    const ConversationData::Dialogue& d = _currentData->Dialogues[static_cast<std::size_t>(_conversationCounter)];
    _lastAvatarUsedIndex = d.AvatarIndex;

    eng::Color color = d.TextColor;
    if (!d.WithoutAvatar && !d.isCustomColor && speaker != nullptr) color = speaker->TextColor;

    const LanguageHandler::TranslatedText tt = translate(d.DialogueID);
    const bool fa = persian();
    const int lineLength = fa ? PersianTextLineSize : EnglishTextLineSize;
    const int lineLengthWithoutAvatar = fa ? PersianTextLineSizeWithoutAvatar : EnglishTextLineSizeWithoutAvatar;
    const eng::AudioClipPtr voice = d.IsAudible ? d.AudioClip : nullptr;

    ConversationVision* panel = d.Vision == VisionAlign::Left ? LeftVision.get() : RightVision.get();
    if (panel == nullptr) {
        eng::Log::error("Conversation: no " + std::string(VisionAlignName(d.Vision)) + " panel; the conversation ends");
        FinalVisionFinished();
        return;
    }
    _currentVision = panel;
    panel->Active(speaker, voice, tt, d.FaceModeAnim, color, lineLength, lineLengthWithoutAvatar, EnglishTextLineSize_iPad,
                  EnglishTextLineSizeWithoutAvatar_iPad);
}

void ConversationSystem::OnClickOnScreen() {
    if (!m_inConversation) return;
    if (ConversationVision* v = _currentVision.get()) v->PlayerTouched();
}

void ConversationSystem::visionReadyForEnd() {
    if (!m_inConversation) return;
    eng::Log::info("visionReadyForEnd:" + std::to_string(_conversationCounter));
    ++_conversationCounter;
    _playConversationList();
}

void ConversationSystem::EndTalk() {
    eng::Log::info("EndTalk");
    if (ConversationVision* v = _currentVision.get()) {
        v->GoForEnd(true, true);
        return;
    }
    FinalVisionFinished();
}

void ConversationSystem::FinalVisionFinished() {
    // Only an accepted conversation ends, and only once.
    if (!m_inConversation) return;
    if (m_startSoundTimer != 0) {
        cancelInvoke(m_startSoundTimer);
        m_startSoundTimer = 0;
    }
    for (const auto& a : _currentAvatars) {
        if (ConversationAvatar* copy = a.get()) copy->Destroy();
    }
    _currentAvatars.clear();
    ca = nullptr;

    if (MainManager* mm = MainManager::Instance.get()) mm->UnMuteCars();
    if (eng::GameObject* root = ScreenRoot.get()) root->setActive(false);

    std::function<void(bool)> callback = std::move(_onEndConversation);
    _onEndConversation = nullptr;
    _currentData = nullptr;
    const bool froze = m_frozeStory;
    m_frozeStory = false;
    m_inConversation = false;

    if (callback) callback(true);

    eng::Log::info("End");
    if (OnEndConversationEvent.hasSubscribers()) OnEndConversationEvent.invoke();
    if (froze) StoryGameplay.UnFreeze.call();
}

} // namespace game::Conversation
