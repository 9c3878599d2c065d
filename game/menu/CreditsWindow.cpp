/*
 * Moves the credits text between startY and endY. On each update, y either grows by speed times
 * the frame time or, while a press is held, follows the pointer's travel since the previous frame.
 * Both paths write through putAt, which keeps x at 0.
 */
#include "game/menu/CreditsWindow.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace game {

void CreditsWindow::putAt(float y) {
    contentTransform->setAnchoredPosition({0.0f, y});
}

void CreditsWindow::Activate() {
    isDragging = false;
    _obj->setActive(true);
    putAt(startY);
}

void CreditsWindow::Deactivate() {
    isDragging = false;
    _obj->setActive(false);
}

void CreditsWindow::DragStarted() { isDragging = true; }
void CreditsWindow::DragEnded() { isDragging = false; }

void CreditsWindow::onPointerDown(const eng::PointerEvent& e) {
    if (!IsShowing()) return;
    // The drag is measured from here, so the text does not jump on the first held frame.
    m_lastPointerY = e.position.y;
    DragStarted();
}

void CreditsWindow::onPointerUp(const eng::PointerEvent& /*e*/) { DragEnded(); }

void CreditsWindow::update() {
    eng::RectTransform* content = contentTransform.get();
    if (content == nullptr || !IsShowing()) return;
    float y = content->anchoredPosition().y;
    if (isDragging) {
        // Screen pixels (y down) to canvas units (y up).
        const eng::Vec2 size = content->size();
        const eng::Rect onScreen = content->screenRect();
        const float unitsPerPixel = onScreen.h > 0.0f ? size.y / onScreen.h : 1.0f;
        const float pointerY = eng::Input::pointerPosition().y;
        // With 2 units per pixel, a pointer going from 300 up to 290 raises y by 20.
        y -= (pointerY - m_lastPointerY) * unitsPerPixel;
        m_lastPointerY = pointerY;
        if (y < startY) y = startY;
        if (y > endY) y = endY;
        putAt(y);
        return;
    }
    y += speed * eng::Time::deltaTime();
    if (y >= endY) y = startY;
    putAt(y);
}

} // namespace game
