/*
 * Runs one conversation at a time, from PlayConversation to FinalVisionFinished.
 * _conversationCounter picks the line: _playNewDialogueStaff shows it on the right or left panel,
 * visionReadyForEnd marks it read and moves the counter on, and _playConversationList asks the
 * panel to end before EndVisionDialogue shows the next one. When no line is left, EndTalk closes
 * the last panel and FinalVisionFinished cleans up and reports to the caller. Each frame, update()
 * turns taps, keys, skipping and auto play into touches on the current panel.
 */
#include "game/dialogue/ConversationSystem.h"

#include <algorithm>
#include <filesystem>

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
#include "game/dialogue/ConversationBacklog.h"
#include "game/dialogue/ConversationVision.h"
#include "game/frame/MainManager.h"
#include "game/frame/UserData.h"
#include "game/text/PersianChar.h"
#include "game/text/PersianLang.h"
#include "game/text/Utf8.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "game/text/LanguageHandler.h"

namespace game::Conversation {

namespace {

// Without a handler the id itself serves as the text, which works because content stores the line
// there.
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
        // A panel that already has a Player keeps it.
        if (v != nullptr && !v->Player) v->Player = this;
    }
}

namespace {

constexpr const char* kSkipKey = "Conversation_Skip";
constexpr const char* kAutoKey = "Conversation_AutoSpeed";

// Labels are written in logical order and need shaping before display. The local shaper is built
// once, on the first call without a PersianLang instance.
std::string shapedLabel(const std::string& logical) {
    const std::u16string u = utf::toUtf16(logical);
    if (PersianLang* lang = PersianLang::Instance.get()) return utf::toUtf8(lang->GetText(u));
    static const PersianChar local;
    return utf::toUtf8(local.DisplayPersianText(u));
}

// The same conversation has the same key wherever the game is installed.
std::string readKey(const std::string& source) {
    const std::filesystem::path p(source);
    // Only the last folder and the bare file name are kept: "content/conversations/Tip01.json"
    // gives "ConversationRead-conversations/Tip01". Renaming either one therefore loses the read
    // progress.
    return "ConversationRead-" + (p.parent_path().filename() / p.stem()).generic_string();
}

} // namespace

// The stored value is clamped on reading as well, because it indexes the label table in
// refreshControls() and, less one, kAutoPause. Raising kAutoSpeeds above 3 needs more labels
// there.
int ConversationSystem::AutoSpeed() { return std::clamp(eng::PlayerPrefs::GetInt(kAutoKey, 0), 0, kAutoSpeeds); }
void ConversationSystem::SetAutoSpeed(int speed) { eng::PlayerPrefs::SetInt(kAutoKey, std::clamp(speed, 0, kAutoSpeeds)); }
bool ConversationSystem::SkipOn() { return eng::PlayerPrefs::GetInt(kSkipKey, 0) != 0; }
void ConversationSystem::SetSkip(bool on) { eng::PlayerPrefs::SetInt(kSkipKey, on ? 1 : 0); }

bool ConversationSystem::WasRead(const std::string& source, int index) {
    return index >= 0 && UserData::GetInt(readKey(source), 0) > index;
}

void ConversationSystem::markRead() {
    if (!_currentData || !hasLineLeft()) return;
    const std::string key = readKey(_currentData->Source);
    // The count only grows, so replaying an early line keeps later progress. At counter 2 a stored
    // 2 becomes 3, while a stored 5 stays.
    if (UserData::GetInt(key, 0) <= _conversationCounter) UserData::SetInt(key, _conversationCounter + 1);
}

void ConversationSystem::ToggleSkip() {
    SetSkip(!SkipOn());
    refreshControls();
}

void ConversationSystem::CycleAuto() {
    // The modulus is one more than kAutoSpeeds because 0, off, is a step of the cycle too.
    SetAutoSpeed((AutoSpeed() + 1) % (kAutoSpeeds + 1));
    // Time waited under the old speed must not count towards the new pause.
    m_standing = 0.0f;
    refreshControls();
}

void ConversationSystem::OpenBacklog() {
    if (ConversationBacklog* b = Backlog.get(); b != nullptr && m_inConversation) b->Open();
}

void ConversationSystem::refreshControls() {
    static const char* const speeds[] = {"خودکار: خاموش", "خودکار: کند", "خودکار: عادی", "خودکار: تند"};
    if (eng::Text* t = SkipLabel.get()) t->setText(shapedLabel(SkipOn() ? "پرش: روشن" : "پرش: خاموش"));
    if (eng::Text* t = AutoLabel.get()) t->setText(shapedLabel(speeds[AutoSpeed()]));
}

void ConversationSystem::showScreen(bool on) {
    if (eng::GameObject* root = ScreenRoot.get()) root->setActive(on);
    if (eng::GameObject* c = Controls.get()) c->setActive(on);
    // update() waits while the backlog is open, so a page left open here would hold up the next
    // conversation.
    if (ConversationBacklog* b = Backlog.get(); b != nullptr && !on) b->Close();
    if (on) refreshControls();
}

// Follows the line through three stages: not yet shown, typing, and standing complete. m_standing
// measures only the last and is cleared in the others, so each pause starts from zero.
void ConversationSystem::advanceByItself() {
    ConversationVision* v = _currentVision.get();
    if (v == nullptr || !hasLineLeft() || !v->IsShown()) {
        m_standing = 0.0f;
        return;
    }
    const bool held = eng::Input::key("LeftControl") || eng::Input::key("RightControl");
    // Skipping, by switch or by held key, passes only lines read before; it stops at the first new
    // one.
    const bool skipping = (SkipOn() || held) && WasRead(_currentData->Source, _conversationCounter);
    if (v->isTyping) {
        m_standing = 0.0f;
        if (skipping) v->PlayerTouched();
        return;
    }
    if (!v->messageShowEnd) {
        m_standing = 0.0f;
        return;
    }
    // Unscaled time keeps the pause running at the same pace when the game's time scale is changed
    // or zero.
    m_standing += eng::Time::unscaledDeltaTime();
    if (skipping) {
        if (m_standing >= kSkipPause) {
            m_standing = 0.0f;
            v->PlayerTouched();
        }
        return;
    }
    const int speed = AutoSpeed();
    if (speed == 0) return;
    // A voiced line is heard to its end first.
    if (v->isAudible && v->AudioPlayer && v->AudioPlayer->isPlaying()) {
        // Clearing the time while the voice plays makes the whole pause count from the end of the
        // sound.
        m_standing = 0.0f;
        return;
    }
    // Speed 0 has returned above, so speed 1 uses kAutoPause[0]. The second term gives longer
    // lines more reading time.
    const float need = kAutoPause[speed - 1] + kAutoPerCharacter * static_cast<float>(v->currentSplitedText.size());
    if (m_standing >= need) {
        m_standing = 0.0f;
        v->PlayerTouched();
    }
}

void ConversationSystem::start() {
    IsPlaying = false;
    // A conversation may have been started before this component's start() ran; its screen must
    // stay up.
    if (!m_inConversation) showScreen(false);
}

void ConversationSystem::onDestroy() {
    // A newer system may have taken over Instance in its awake(), and that one must not be
    // cleared.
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
        // The start sound plays on this source too, so skipping silences it; its pending timer is
        // cancelled in FinalVisionFinished().
        if (auto* voice = AudioSource.get()) voice->Stop();
        FinalVisionFinished();
        return;
    }
    // The conversation waits while its backlog is read.
    if (Backlog && Backlog->IsOpen()) return;
    if (eng::Input::keyDown("l") || eng::Input::keyDown("WheelUp")) {
        OpenBacklog();
        return;
    }
    advanceByItself();
    // The press that started the conversation is still down in that frame and would otherwise
    // count as a tap on the first line.
    if (eng::Input::pointerDown() && eng::Time::frameCount() != m_startFrame && touchIsOurs()) {
        OnClickOnScreen();
        return;
    }
    // Keys and controllers as a tap: a page open over the conversation (a
    // question, the pause page) has them first.
    if (eng::Time::frameCount() != m_startFrame && !eng::FocusSystem::pageOpen() &&
        (eng::Actions::down(eng::Action::Confirm) || eng::Input::keyDown("Space"))) {
        // Both are used up so that nothing read later in this frame acts on the same press.
        eng::Actions::consume(eng::Action::Confirm);
        eng::Input::consumeKeyDown("Space");
        OnClickOnScreen();
    }
}

// Takes the graphic under the pointer and climbs its parents looking for ScreenRoot. A press on
// nothing counts as ours, as does any press when no root is set; a graphic outside the root keeps
// its press.
bool ConversationSystem::touchIsOurs() const {
    const eng::UIGraphic* hit = eng::Engine::current().system<eng::UIEventSystem>().raycast(eng::Input::pointerPosition());
    const eng::GameObject* root = ScreenRoot.get();
    if (hit == nullptr || root == nullptr) return true;
    for (const eng::GameObject* g = &hit->gameObject(); g != nullptr; g = g->parent())
        if (g == root) return true;
    return false;
}

// Starts a conversation or refuses it. A refusal calls onEndConversation(false) before this method
// returns, so callers must be ready for the callback during the call; an accepted one gets true at
// the end.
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
    // Set before the event and the outside calls below, so a PlayConversation made from any of
    // them is refused.
    m_inConversation = true;
    m_startFrame = eng::Time::frameCount();

    if (OnStartConversationEvent.hasSubscribers()) {
        std::vector<std::string> names;
        names.reserve(data->Avatars.size());
        // A missing cast member gives an empty name, keeping positions equal to the indexes in
        // Avatars.
        for (const auto& a : data->Avatars) names.push_back(a ? a->CharacterName : std::string());
        OnStartConversationEvent.invoke(names);
    }

    m_frozeStory = false;
    // Remembered so that the end unfreezes the character only if this conversation froze it.
    if (StoryGameplay.FreezeCharacter.call()) m_frozeStory = true;
    if (MainManager* mm = MainManager::Instance.get()) mm->MuteCars();

    showScreen(true);
    m_standing = 0.0f;
    for (ConversationVision* v : {RightVision.get(), LeftVision.get()}) {
        if (v != nullptr) v->Deactive();
    }

    // With no current panel, the first line is shown directly instead of waiting for an earlier
    // one to end.
    _currentVision = nullptr;
    _currentData = std::move(data);
    _onEndConversation = std::move(onEndConversation);
    _conversationCounter = 0;
    ca = nullptr;

    _currentAvatars.clear();
    // The live cast goes under CastRoot, else ScreenRoot, else this object.
    eng::GameObject* castRoot = CastRoot ? CastRoot.get() : ScreenRoot.get();
    if (castRoot == nullptr) castRoot = &gameObject();
    for (const auto& t : _currentData->Avatars) {
        if (!t) {
            // An empty slot keeps AvatarIndex pointing at the right member for the rest of the
            // cast.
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
        // The first line waits for the length of the start sound. The timer id is kept so that
        // ending early can cancel it, and is zeroed once it fires.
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

// Chooses the speaker for the line at the counter and gets the panel ready. The line itself
// appears at once only if no panel is in use; otherwise the old panel is told to end first.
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
    // A line without an avatar leaves ca as it was, so the previous speaker is still at hand for
    // the line after it.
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
    // Two lines in a row by speaker 1 on the right panel pass false as the first argument; a
    // change of speaker or side passes true.
    if (_lastAvatarUsedIndex == d.AvatarIndex && current->MyVision == d.Vision) {
        current->GoForEnd(false, false);
        return;
    }
    current->GoForEnd(true, false);
}

void ConversationSystem::EndVisionDialogue(ConversationVision* /*vision*/) {
    // The counter was moved on in visionReadyForEnd(), so this asks about the line to show next,
    // not the one that just ended.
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
    // The speaker's own colour wins unless the line sets isCustomColor or has no avatar; then the
    // line's TextColor, white by default, is used.
    if (!d.WithoutAvatar && !d.isCustomColor && speaker != nullptr) color = speaker->TextColor;

    const LanguageHandler::TranslatedText tt = translate(d.DialogueID);
    const bool fa = persian();
    const int lineLength = fa ? PersianTextLineSize : EnglishTextLineSize;
    const int lineLengthWithoutAvatar = fa ? PersianTextLineSizeWithoutAvatar : EnglishTextLineSizeWithoutAvatar;
    const eng::AudioClipPtr voice = d.IsAudible ? d.AudioClip : nullptr;

    ConversationVision* panel = d.Vision == VisionAlign::Left ? LeftVision.get() : RightVision.get();
    if (panel == nullptr) {
        eng::Log::error("Conversation: no " + std::string(VisionAlignName(d.Vision)) + " panel; the conversation ends");
        // Without a panel nothing would report the line's end, so the conversation is closed here
        // instead of hanging.
        FinalVisionFinished();
        return;
    }
    _currentVision = panel;
    if (ConversationBacklog* b = Backlog.get()) {
        const bool named = !d.WithoutAvatar && speaker != nullptr;
        // Stored as translated but not shaped, since the backlog wraps the text first and shapes
        // each row itself.
        b->Add({named ? speaker->DisplayName : std::string(), tt.Text, tt.RTLRequired});
    }
    panel->Active(speaker, voice, tt, d.FaceModeAnim, color, lineLength, lineLengthWithoutAvatar, EnglishTextLineSize_iPad,
                  EnglishTextLineSizeWithoutAvatar_iPad);
}

void ConversationSystem::OnClickOnScreen() {
    if (!m_inConversation) return;
    if (ConversationVision* v = _currentVision.get()) v->PlayerTouched();
}

void ConversationSystem::visionReadyForEnd() {
    // A panel may report after the conversation has ended, when there is no line to count.
    if (!m_inConversation) return;
    eng::Log::info("visionReadyForEnd:" + std::to_string(_conversationCounter));
    // Must come before the increment, as markRead() records the line at the counter.
    markRead();
    m_standing = 0.0f;
    ++_conversationCounter;
    _playConversationList();
}

void ConversationSystem::EndTalk() {
    eng::Log::info("EndTalk");
    // A panel still in use gets true for both arguments, unlike between lines. With none, as in a
    // conversation without lines, the end follows directly.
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
    showScreen(false);

    // Everything is taken out of the members and the flags are cleared before the callback runs,
    // so it can start the next conversation without being refused as still playing or having its
    // data wiped.
    std::function<void(bool)> callback = std::move(_onEndConversation);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _onEndConversation = nullptr;
    _currentData = nullptr;
    const bool froze = m_frozeStory;
    m_frozeStory = false;
    m_inConversation = false;

    // The caller hears of the end first, then the event's subscribers, and the story character is
    // released last.
    if (callback) callback(true);

    eng::Log::info("End");
    if (OnEndConversationEvent.hasSubscribers()) OnEndConversationEvent.invoke();
    if (froze) StoryGameplay.UnFreeze.call();
}

} // namespace game::Conversation
