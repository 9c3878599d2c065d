/*
 * Lays out and animates one button of the column and passes its click to MultiQuestionSystem with
 * the button's index. Init runs again on the same button when the column returns, so it resets the
 * slot, label and animator and restarts the delayed appearance. m_showTimer is nonzero only while
 * that appearance is pending.
 */
#include "game/dialogue/UI_MultiQuestion_Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/dialogue/MultiQuestionSystem.h"

namespace game::MultiQuestion {

void UI_MultiQuestion_Button::Init(int index, const std::string& text, float delay, bool isEnabled, eng::RectTransform& parent) {
    IsEnabled = isEnabled;
    MyButton->setInteractable(isEnabled);
    Index = index;
    eng::GameObject& self = gameObject();
    if (self.parent() != &parent.gameObject()) self.setParent(&parent.gameObject(), false);
    self.transform().setLocalScale({1, 1, 1});
    eng::RectTransform& rect = eng::RectTransform::of(self);
    rect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f}).setPivot({0.5f, 1.0f});
    // Anchor and pivot are both at the top centre, so with a pitch of 96 button 2 sits at y =
    // -192.
    rect.setAnchoredPosition({0.0f, -Pitch * static_cast<float>(index)});
    if (MyText) {
        MyText->setText(text);
        FitLabel();
    }
    self.setActive(true);
    if (eng::Animator* a = MyAnimator.get()) {
        // A leave asked for while hidden must not fire once the button shows again.
        for (const char* t : {"Start", "Click", "Hide"}) a->ResetTrigger(t);
        a->Play("Hidden");
        a->SetTrigger("Reset");
    }
    if (m_showTimer != 0) cancelInvoke(m_showTimer);
    m_showTimer = invoke([this] {
        m_showTimer = 0;
        StartShowing();
    }, delay);
}

void UI_MultiQuestion_Button::FitLabel() {
    eng::Text& label = *MyText;
    // The authored size is kept from the first call; reading it again on reuse would take an
    // already shrunken size as the base.
    if (m_authoredFont <= 0.0f) m_authoredFont = label.fontSize();
    label.setFontSize(m_authoredFont);
    const float room = eng::RectTransform::of(label.gameObject()).size().x;
    const float need = label.preferredWidth();
    if (room <= 0.0f || need <= room) return;
    // With size 40, room 300 and need 400 the label gets 30; a need of 600 would give 20, but the
    // 0.6 share holds it at 24.
    label.setFontSize(std::max(m_authoredFont * room / need, m_authoredFont * SmallestFontShare));
}

void UI_MultiQuestion_Button::StartShowing() {
    if (eng::Animator* a = MyAnimator.get()) a->SetTrigger("Start");
}

void UI_MultiQuestion_Button::PlayGoneAnimation(bool isClicked) {
    // Without this, a button told to leave before its delay ran out would still appear afterwards.
    if (m_showTimer != 0) {
        cancelInvoke(m_showTimer);
        m_showTimer = 0;
    }
    if (eng::Animator* a = MyAnimator.get()) a->SetTrigger(isClicked ? "Click" : "Hide");
}

void UI_MultiQuestion_Button::OnClick() {
    if (!IsEnabled) return;
    if (MultiQuestionSystem* s = MultiQuestionSystem::Instance.get()) s->OnClick(Index);
}

} // namespace game::MultiQuestion
