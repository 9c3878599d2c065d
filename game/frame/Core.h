#pragma once
// The persistent root: it survives every scene change and opens the catch scene.
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/frame/SceneController.h"
#include "game/frame/StoreNotice.h"

namespace game {

class BlackPage;

class Core final : public SceneController {
public:
    static inline eng::Ref<Core> Instance;
    eng::Ref<BlackPage> BlackPageRefrence;

    void awake() override { Instance = this; }
    // Does not run the scene controller's start step.
    void start() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("BlackPageRefrence", BlackPageRefrence); }
    // Tells the player when their progress is not being kept.
    void update() override;

private:
    StoreNotice m_storeNotice;
};

} // namespace game
