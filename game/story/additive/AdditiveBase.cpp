/*
 * Passes a scene's root component to the additive-scene system at its start and end. With no
 * system, starting does nothing and ending destroys the content directly.
 */
#include "game/story/additive/AdditiveBase.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/story/additive/AdditiveSystem.h"

namespace game::StoryAdditive {

void AdditiveBase::Init() {
    if (AdditiveSystem* s = AdditiveSystem::Instance.get()) s->AdditivieBaseLoaded(*this);
}

void AdditiveBase::EndAdditive(bool isDone) {
    AdditiveSystem* s = AdditiveSystem::Instance.get();
    if (s == nullptr) {
        eng::Log::warning("AdditiveBase on " + gameObject().name() + ": there is no additive-scene system to end it; its content is removed");
        eng::Destroy(RootObject());
        return;
    }
    s->Hide(*this, isDone);
}

eng::GameObject& AdditiveBase::RootObject() {
    // MyRoot wins when set; otherwise the climb ends at the topmost parent, so a component on C in
    // A/B/C yields A.
    if (MyRoot) return *MyRoot;
    eng::GameObject* g = &gameObject();
    while (g->transform().parent() != nullptr) g = &g->transform().parent()->gameObject();
    return *g;
}

} // namespace game::StoryAdditive
