/*
 * Ties the pause page object to the component's show, hide and button handlers; IsShown asks the
 * page object itself rather than a separate flag, so an unset PageObj simply reads as not shown.
 */
#pragma once
// The street's pause page: continue, or back to the menu.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"

namespace game {

class Story_Pause final : public eng::Component {
public:
    eng::Ref<eng::GameObject> PageObj;

    void awake() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("PageObj", PageObj); }
    void update() override;
    void onDestroy() override;
    void Active();
    void Deactive();
    [[nodiscard]] bool IsShown() const { return PageObj && PageObj->activeSelf(); }
    void OnContinueClick();
    void OnMenuClick();

private:
    void pauseIfPlaying();
};

} // namespace game
