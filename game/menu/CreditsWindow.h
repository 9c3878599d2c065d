#pragma once
// The credits: a text that scrolls upwards by itself and starts over at the
// end; while the player holds it, it follows the pointer and the scroll waits.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace game {

class CreditsWindow final : public eng::Component, public eng::IPointerHandler {
public:
    eng::Ref<eng::GameObject> _obj; // the window
    eng::Ref<eng::RectTransform> contentTransform;
    float startY = 0.0f;
    float endY = 1000.0f;
    float speed = 40.0f;
    bool isDragging = false;

    void Activate();
    void Deactivate();
    void DragStarted();
    void DragEnded();

    [[nodiscard]] bool IsShowing() const { return _obj && _obj->activeInHierarchy(); }

    void update() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    void requiredRefs(eng::RefCheck& check) const override { check.need("_obj", _obj).need("contentTransform", contentTransform); }

private:
    void putAt(float y);
    float m_lastPointerY = 0.0f;
};

} // namespace game
