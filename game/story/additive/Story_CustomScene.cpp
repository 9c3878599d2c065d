#include "game/story/additive/Story_CustomScene.h"

#include <algorithm>

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"

namespace game {

void Story_CustomScene::Init() {
    AdditiveBase::Init();
    takeCamera();
    lightenBackdrop();
    const GameEvents::EventManager* m = GameEvents::EventManager::Instance.get();
    for (int i = 0; m != nullptr && i < static_cast<int>(Jobs.size()); ++i) {
        const Job& j = Jobs[static_cast<std::size_t>(i)];
        if (m->IsExistEvent(j.StartEvent) && !m->IsExistEvent(j.EndEvent)) {
            doThisJob(i);
            applyAmbience();
            return;
        }
    }
    applyAmbience();
    // Built alone (no street under it): nothing to play and no one to hold.
    if (m == nullptr) return;
    // Nothing to play: left on, the scene would hold the street for good. It
    // ends once the page that brought it has had time to uncover it.
    eng::Log::error("Story_CustomScene " + gameObject().name() + ": no job's start event holds with its end event missing; the scene ends");
    invoke([this] { EndAdditive(false); }, Gap);
}

void Story_CustomScene::takeCamera() {
    if (!MyCamera) return;
    eng::Camera* street = eng::Camera::main();
    if (street == nullptr || street == MyCamera.get()) return;
    // Only stepped aside, never moved: the street comes back exactly as it was left.
    m_streetCamera = street;
    street->setEnabled(false);
}

void Story_CustomScene::lightenBackdrop() {
    Conversation::ConversationSystem* cs = Conversation::ConversationSystem::Instance.get();
    eng::Image* dim = cs != nullptr ? cs->Backdrop.get() : nullptr;
    if (BackdropAlpha < 0.0f || dim == nullptr) return;
    m_backdrop = dim;
    m_backdropWas = dim->color();
    dim->setColor(eng::Color(m_backdropWas.r, m_backdropWas.g, m_backdropWas.b, std::clamp(BackdropAlpha, 0.0f, 1.0f)));
}

void Story_CustomScene::update() {
    m_time += eng::Time::deltaTime();
    if (eng::CanvasGroup* t = Title.get()) t->setAlpha(std::clamp(TitleSeconds - m_time, 0.0f, 1.0f));
}

void Story_CustomScene::onDestroy() {
    // Gone with its scene (told to the end, or the street left for the menu): the street's view comes back.
    if (eng::Camera* street = m_streetCamera.get()) street->setEnabled(true);
    m_streetCamera = nullptr;
    if (eng::Image* dim = m_backdrop.get()) dim->setColor(m_backdropWas);
    m_backdrop = nullptr;
}

void Story_CustomScene::applyAmbience() {
    Story_AmbientSfx* ambience = Story_AmbientSfx::Instance.get();
    if (ambience == nullptr) return; // built alone, with no street to sound
    ambience->PlayOther(AmbientType);
    // The street lowers its background sound under every scene on top; this one
    // names the sound it is told over, so it is heard.
    if (Story_GamePlay* gameplay = Story_GamePlay::Instance.get()) gameplay->SetEnvironmentVolume(1.0f);
}

void Story_CustomScene::doThisJob(int i) {
    if (i < 0 || i >= static_cast<int>(Jobs.size())) return;
    doJob = i;
    currentData = 0;
    play(0);
}

void Story_CustomScene::play(int i) {
    const Job& job = Jobs[static_cast<std::size_t>(doJob)];
    if (i >= static_cast<int>(job.Datas.size())) {
        finish();
        return;
    }
    Conversation::ConversationSystem* cs = Conversation::ConversationSystem::Instance.get();
    const auto& data = job.Datas[static_cast<std::size_t>(i)];
    if (cs == nullptr || !data) {
        eng::Log::error("Story_CustomScene " + gameObject().name() + ": job " + std::to_string(doJob) + " conversation " + std::to_string(i) + ": " +
                        (data ? "there is no conversation player" : "there is no conversation") + "; it is passed over");
        invoke([this] { advance(); }, Gap);
        return;
    }
    cs->PlayConversation(data, eng::bindFn(this, [this](bool) { invoke([this] { advance(); }, Gap); }));
}

void Story_CustomScene::advance() {
    currentData += 1;
    play(currentData);
}

void Story_CustomScene::finish() {
    const Job& job = Jobs[static_cast<std::size_t>(doJob)];
    if (!job.EndEvent.empty()) {
        if (GameEvents::EventManager* m = GameEvents::EventManager::Instance.get()) m->AddEvent(job.EndEvent, false);
    }
    if (job.ReachCheckPoint) {
        if (StoryData* s = StoryData::Instance.get()) s->ReachCheckPoint(false);
    }
    EndAdditive();
}

} // namespace game
