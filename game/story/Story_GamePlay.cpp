/*
 * Runs the street scene from spawn to teardown and decides who may use the street. A tapped point
 * becomes CurrentPoint, the character walks to it if needed, the street freezes, the point's job
 * runs, and ActiveZoneJobIsDone() undoes the freeze. Freezes nest on lastCharacterState, so a job,
 * a conversation and an additive scene can each hold the character in turn. Additive scenes go
 * through a chain of callbacks whose progress is kept in m_additiveScene and m_additiveEnded.
 */
#include "game/story/Story_GamePlay.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/story/additive/AdditiveSystem.h"
#include "game/story/events/EventManager.h"
#include "game/story/points/InteractivePointBase.h"
#include "game/story/progress/StoryData.h"
#include "game/story/street/Story_AmbientSfx.h"
#include "game/story/additive/Story_BlackLoading.h"
#include "game/story/street/Story_Camera.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/street/Story_Env.h"
#include "game/story/Story_Input.h"
#include "game/story/points/Story_ItemArrows.h"
#include "game/story/points/Story_ShopPage.h"
#include "game/story/Story_Pause.h"
#include "game/story/Story_Record.h"
#include "game/ui/MessageBox.h"

namespace game {

eng::Vec3 Story_GamePlay::spawnPosition() const {
    eng::Vec3 p = DefaultSpawnPos;
    if (StoryData* story = StoryData::Instance.get()) {
        story->EnsureStarted();
        const StoryData::Episode::CheckPoint& cp = story->GetCurrentCheckpoint();
        if (cp.SpawnCustomPos) p.x = cp.CustomX;
    }
    if (const Story_Env* env = Story_Env::Instance.get()) {
        const float inset = MyCharacter ? MyCharacter->LimitInset : 0.0f;
        const float lo = env->LeftLimit + inset;
        // The upper bound is raised to lo because std::clamp is undefined when the bounds cross.
        // On a street from 0 to 1 with an inset of 0.6, lo is 0.6 and the raw upper bound 0.4, so
        // both become 0.6 and the character starts there.
        const float x = std::clamp(p.x, lo, std::max(lo, env->RightLimit - inset));
        if (x != p.x) {
            eng::Log::warning("Story_GamePlay: the spawn x " + std::to_string(p.x) + " lies outside the street (" +
                              std::to_string(lo) + " .. " + std::to_string(std::max(lo, env->RightLimit - inset)) + "); the character starts at " +
                              std::to_string(x));
            p.x = x;
        }
    }
    return p;
}

// Both winds bring rain and differ in the side object shown and the sign of the rain's tilt. Each
// case sets both wind objects, so neither keeps the state it was set up with.
void Story_GamePlay::drawWeather() {
    CurrentTypeWind = static_cast<WindType>(eng::Random::Range(0, 3));
    auto set = [](const eng::Ref<eng::GameObject>& g, bool on) {
        if (g) g->setActive(on);
    };
    switch (CurrentTypeWind) {
    case WindType::None:
        set(_rightWind, false);
        set(_leftWind, false);
        IsRaining = false;
        break;
    case WindType::Right:
        set(_rightWind, true);
        set(_leftWind, false);
        IsRaining = true;
        if (_rainObj) _rainObj->transform().setLocalEulerAngles({0, 0, -10});
        break;
    case WindType::Left:
        set(_rightWind, false);
        set(_leftWind, true);
        IsRaining = true;
        if (_rainObj) _rainObj->transform().setLocalEulerAngles({0, 0, 10});
        break;
    }
    set(_rainObj, IsRaining);
    if (OnChangeRain.hasSubscribers()) OnChangeRain(IsRaining);
}

// The order matters: the spawn point is worked out before the character is activated there, the
// weather is drawn before its wind is handed on, and the camera gets its character and target
// before Init().
void Story_GamePlay::start() {
    SceneControllerStart();
    if (!MainManager::Instance) return; // the frame is being loaded first; the scene comes back afterwards
    m_spawn = spawnPosition();
    drawWeather();
    SetEnvironmentVolume(1.0f);
    if (MyCharacter) {
        MyCharacter->Active(m_spawn);
        MyCharacter->SetWind(CurrentTypeWind);
    }
    if (Story_Camera* cam = MyCamera.get()) {
        if (MyCharacter && MyCharacter->MyDriver) cam->CharacterPos = MyCharacter->MyDriver->gameObject();
        cam->SetTarget(Story_Camera::Target::Character);
        cam->Init();
    }
    CurrentChracterState = CharacterState::Free;
    _pause->Deactive();
    BlackLoading->HideNow();
    if (ManualBlackPageHiding) HideBlackPage();

    // A conversation freezes the character through these while the street exists.
    Conversation::ConversationSystem::StoryGameplay.FreezeCharacter.install(*this, &Story_GamePlay::FreezeCharacter);
    Conversation::ConversationSystem::StoryGameplay.UnFreeze.install(*this, &Story_GamePlay::UnFreeze);
    MultiQuestion::MultiQuestionSystem::CharacterLookAtPoint.install(*this, &Story_GamePlay::CharacterLookAtPoint);
}

void Story_GamePlay::lateUpdate() {
    Story_Record& r = Story_Record::Run();
    r.played = true;
    if (const StoryData* story = StoryData::Instance.get()) {
        r.episode = story->CurrentEpisodeD;
        r.checkpoint = story->CurrentCheckPointD;
    }
    if (const GameEvents::EventManager* m = GameEvents::EventManager::Instance.get()) r.events = static_cast<int>(m->Events.size());
    if (MyCharacter) r.character_x = MyCharacter->X();
}

void Story_GamePlay::onDestroy() {
    // Cleared only if it still points here, so a newer street that has already registered itself
    // in awake() is kept.
    if (Instance == this) Instance = nullptr;
    // Left through the pause page's menu button: the next scene runs on a moving clock.
    if (m_paused) eng::Time::setTimeScale(1.0f);
    m_paused = false;
}

// Pushes the present state before freezing, so freezes nest. Two calls from Free leave Free,
// Freeze on the stack; the first UnFreeze() returns to Freeze and only the second to Free. Each
// call needs its own UnFreeze().
void Story_GamePlay::FreezeCharacter() {
    _input->Hide();
    lastCharacterState.push_back(CurrentChracterState);
    CurrentChracterState = CharacterState::Freeze;
    // The hidden arrows cannot deliver the release of a held arrow: stop the manual walk here.
    if (MyCharacter && !MyCharacter->isAutoMove) MyCharacter->goLeft = MyCharacter->goRight = false;
}

// The arrows come back only when the stack is empty, that is after the outermost freeze ends. With
// nothing to pop, the state is left alone and the arrows are still shown.
void Story_GamePlay::UnFreeze() {
    if (!lastCharacterState.empty()) {
        CurrentChracterState = lastCharacterState.back();
        lastCharacterState.pop_back();
    }
    if (lastCharacterState.empty() && _input) _input->Show();
}

void Story_GamePlay::Pause() {
    _input->Hide();
    // As with a freeze: a held arrow key's release is not heard while the arrows are hidden.
    if (MyCharacter && !MyCharacter->isAutoMove) MyCharacter->goLeft = MyCharacter->goRight = false;
    _pause->Active();
    // Everything on the street stands still while the page is up: passers-by, cars, rain and leaves.
    eng::Time::setTimeScale(0.0f);
    m_paused = true;
}

void Story_GamePlay::UnPause() {
    if (m_paused) eng::Time::setTimeScale(1.0f);
    m_paused = false;
    _input->Show();
    _pause->Deactive();
}

void Story_GamePlay::CharacterLookAtPoint(eng::Vec3 pos) {
    if (!MyCharacter || !MyCharacter->MyDriver) return;
    MyCharacter->SetForward(MyCharacter->X() < pos.x);
}

// The three checks widen step by step: OnTop() covers what is shown over the street, HeldBy() adds
// a freeze, BusyWith() adds the point flow. Each returns the first reason found.
std::string Story_GamePlay::HeldBy() const {
    if (std::string top = OnTop(); !top.empty()) return top;
    if (!lastCharacterState.empty() || !CanMove()) return "the street is frozen";
    return {};
}

std::string Story_GamePlay::OnTop() const {
    if (!m_additiveScene.empty()) return "the scene '" + m_additiveScene + "' is on top";
    if (const auto* c = Conversation::ConversationSystem::Instance.get(); c != nullptr && c->IsBusy()) return "a conversation is playing";
    if (const auto* q = MultiQuestion::MultiQuestionSystem::Instance.get(); q != nullptr && q->IsOpen()) return "a question is open";
    if (const auto* b = MessageBox::Instance.get(); b != nullptr && b->IsShowing()) return "a message is open";
    if (const Story_ShopPage* page = ShopPage.get(); page != nullptr && page->IsAsking()) return "the purchase page is open";
    return {};
}

std::string Story_GamePlay::BusyWith() const {
    if (PlayerGoingToPos) return "the character is walking to a point";
    if (CurrentPoint) return "a point's job is pending";
    return HeldBy();
}

bool Story_GamePlay::MayStart(const std::string& what) const {
    const std::string busy = BusyWith();
    if (busy.empty()) return true;
    eng::Log::warning("Story_GamePlay: " + what + " refused: " + busy);
    return false;
}

// A tap goes through MayStart() and the walk. An automatic job skips both, and doZoneJob() starts
// it without a freeze or an opened marker.
void Story_GamePlay::SetCurrentZone(InteractivePointBase& zone, bool autoJob) {
    if (!zone.gameObject().activeInHierarchy()) {
        SetNullCurrentZone(&zone);
        return;
    }
    // One thing at a time: a tap while another point's job or walk is under
    // way would start a second job under the first.
    if (!autoJob && !MayStart("the point '" + zone.gameObject().name() + "'")) return;
    CurrentPoint = zone;
    CharacterLookAtPoint(zone.transform().position());
    if (autoJob) doZoneJob(-1);
    else selectCurrentZone();
}

void Story_GamePlay::selectCurrentZone() {
    InteractivePointBase* p = CurrentPoint.get();
    if (p == nullptr) return;
    if (!p->ForceToWalkNear || !MyCharacter || !MyCharacter->MyDriver) {
        selectCurrentZoneJob();
        return;
    }
    const eng::Vec3 from = MyCharacter->MyDriver->transform().position();
    const eng::Vec3 near = p->GetNearPos(from);
    // Only x counts because the walk moves along x. With the character at 3.0, a near point at
    // 3.15 is within 0.2 and the job starts at once, while one at 3.5 needs a walk first.
    if (std::fabs(near.x - from.x) > 0.2f) {
        PlayerGoToPos(near, eng::bind(this, &Story_GamePlay::selectCurrentZoneJob));
    } else {
        selectCurrentZoneJob();
    }
}

void Story_GamePlay::selectCurrentZoneJob() {
    if (InteractivePointBase* p = CurrentPoint.get()) CharacterLookAtPoint(p->transform().position());
    InteractivePointBase* p = CurrentPoint.get();
    if (p == nullptr) return;
    // Something else took the street during the walk: the job does not start
    // under it, and the point waits for another tap.
    if (const std::string held = HeldBy(); !held.empty()) {
        eng::Log::warning("Story_GamePlay: the point '" + p->gameObject().name() + "' refused on arrival: " + held);
        SetNullCurrentZone(p);
        return;
    }
    // The check above has to come before this freeze, which would itself count as a hold. It asks
    // HeldBy() and not BusyWith(), since this very point is CurrentPoint and would be named as
    // busy. The freeze comes before DoYourJob(), because a job ending at once through
    // ActiveZoneJobIsDone() would pop a state not yet pushed.
    FreezeCharacter();
    p->IsSelected = true;
    if (p->HasMarker()) p->SetMarkerOpen(true);
    p->DoYourJob(0);
}

// -1, which SetCurrentZone() passes for an automatic job, means the first job. Unless the point
// opts out through DontStopWhenEnterTrigger, a walk under way is stopped before the job begins.
void Story_GamePlay::doZoneJob(int index) {
    if (index == -1) index = 0;
    InteractivePointBase* p = CurrentPoint.get();
    if (p == nullptr) return;
    if (!p->DontStopWhenEnterTrigger && MyCharacter) MyCharacter->StopMoveToPos();
    p->DoYourJob(index);
}

// Closes what selectCurrentZoneJob() opened: the marker, the selection and one level of freeze.
// Until CurrentPoint is cleared, BusyWith() keeps refusing taps.
void Story_GamePlay::ActiveZoneJobIsDone(InteractivePointBase& zone, int /*indexOfJob*/) {
    zone.IsSelected = false;
    SetNullCurrentZone(&zone);
    UnFreeze();
}

void Story_GamePlay::SetNullCurrentZone(InteractivePointBase* zone) {
    if (zone != nullptr && CurrentPoint.get() == zone && zone->HasMarker()) zone->SetMarkerOpen(false);
    CurrentPoint = nullptr;
}

// Only x of the position is used. Without a character the call returns at once and `end` is never
// run, so a caller cannot count on it.
void Story_GamePlay::PlayerGoToPos(eng::Vec3 pos, std::function<void()> end) {
    if (!MyCharacter) return;
    PlayerGoingToPos = true;
    MyCharacter->MoveToPos(pos.x, eng::bindFn(this, [this, end = std::move(end)] {
        // Reset before `end` runs: if `end` starts another walk, its flag must not be wiped
        // afterwards.
        PlayerGoingToPos = false;
        if (end) end();
    }));
}

void Story_GamePlay::EndPlayerGoToPos() {
    if (!PlayerGoingToPos) return;
    MyCharacter->StopMoveToPos();
    PlayerGoingToPos = false;
}

// True means the request was taken, not that the scene is visible. The rest runs in callbacks: the
// loading page shows, the street's HUD goes and the scene is opened. AdditiveSceneEnded() then
// restores the HUD and hides the page, and after that the street is released and `end` runs.
bool Story_GamePlay::PlayAdditive(const std::string& name, const std::string& customStartTextLoading,
                                  const std::string& customEndTextLoading, std::function<void()> end) {
    if (!m_additiveScene.empty()) {
        eng::Log::warning("Story_GamePlay: the scene '" + name + "' is asked for while '" + m_additiveScene + "' is on top; refused");
        return false;
    }
    m_additiveScene = name;
    SetEnvironmentVolume(0.0f);
    FreezeCharacter();
    setItemArrowsAlpha(0.0f);
    auto afterShown = eng::bindFn(this, [this, name, customEndTextLoading, end = std::move(end)] {
        setStreetHud(false);
        m_additiveEndText = customEndTextLoading;
        // Stored before the scene is opened, so even a scene that ends at once finds its ending
        // here.
        m_additiveEnded = eng::bindFn(this, [this, end] {
            setStreetHud(true);
            auto finish = eng::bindFn(this, [this, end] {
                // Cleared before `end` runs, since HeldBy() would still name this scene to
                // whatever `end` tries to start.
                m_additiveScene.clear();
                UnFreeze();
                if (end) end();
                setItemArrowsAlpha(1.0f);
                // A scene on top may have asked for the sound of another place.
                if (Story_AmbientSfx* ambience = Story_AmbientSfx::Instance.get()) ambience->PlayOther(Story_AmbientSfx::OtherType::Street);
                SetEnvironmentVolume(1.0f);
            });
            BlackLoading->Hide(finish);
        });
        if (StoryAdditive::AdditiveSystem* additives = StoryAdditive::AdditiveSystem::Instance.get())
            additives->Show(name, customEndTextLoading, eng::bind(this, &Story_GamePlay::AdditiveSceneEnded));
        else Scenes::LoadAdditive(name);
    });
    BlackLoading->Show(customStartTextLoading, std::move(afterShown));
    return true;
}

void Story_GamePlay::setItemArrowsAlpha(float a) {
    if (Story_ItemArrows* arrows = Story_ItemArrows::Instance.get()) arrows->SetVisibily(a > 0.5f);
    if (SetItemArrowsAlpha) SetItemArrowsAlpha(a);
}

// On false `onResult` is dropped without being called, so the caller has to handle that case
// itself.
bool Story_GamePlay::ShowShop(const InteractivePoint::BuyItem& item, std::function<void(bool)> onResult, UserData::Unit with) {
    Story_ShopPage* page = ShopPage.get();
    if (page == nullptr) return false;
    page->Ask(item.Icon, item.FarsiName, item.CoinPrice, std::move(onResult), std::move(with));
    return true;
}

void Story_GamePlay::AdditiveSceneEnded(bool /*result*/) {
    // Moved out and emptied before the call, so a second report of the same end does nothing. A
    // moved-from std::function is not guaranteed to be empty, hence the explicit reset.
    std::function<void()> ended = std::move(m_additiveEnded);
    m_additiveEnded = nullptr;
    if (ended) ended();
}

void Story_GamePlay::SetEnvironmentVolume(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    // Scales linearly in mixer units from -80 up to EnvironmentMaxVolume. With the default of -8,
    // 1 gives -8, 0.5 gives -80 + 72 * 0.5 = -44, and 0 gives -80.
    if (EnvironmentAudioMixer) (void)EnvironmentAudioMixer->SetFloat("Environment", -80.0f + (EnvironmentMaxVolume + 80.0f) * f);
}

void Story_GamePlay::setStreetHud(bool shown) {
    for (const eng::Ref<eng::GameObject>& g : HiddenUnderAdditive) {
        if (g) g->setActive(shown);
    }
    // The wallet would hang over the scene played on top (a memory, the photo game).
    CoinSystem* wallet = CoinSystem::Instance.get();
    if (wallet == nullptr) return;
    if (!shown) {
        // Remembers whether the wallet was visible, so one that was already hidden is not brought
        // out when the scene ends.
        m_walletHidden = wallet->IsVisible();
        if (m_walletHidden) wallet->SetState(CoinSystem::VisibilityState::IsHidden);
    } else if (m_walletHidden) {
        m_walletHidden = false;
        wallet->SetState(CoinSystem::VisibilityState::IsShowen);
    }
}

void Story_GamePlay::OnUiClickMarket() {
    // Not in the middle of something (a conversation, a question, a scene on
    // top, a point's job or the walk to it): the day waits.
    if (!MayStart("the shop button")) return;
    MessageBox* box = MessageBox::Instance.get();
    if (box == nullptr) {
        eng::Log::warning("Story_GamePlay: there is no message box to ask about the shop; nothing happens");
        return;
    }
    box->AskMeessage(kAskGoShop, "", [](bool yes) {
        if (yes && MainManager::Instance) MainManager::Instance->PlayMarketGame();
    });
}

void Story_GamePlay::PlayConversation(const std::shared_ptr<const Conversation::ConversationData>& /*data*/) {}

} // namespace game
