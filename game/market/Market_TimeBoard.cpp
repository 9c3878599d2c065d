/*
 * Paints one customer's board from two fractions, the patience left and the extra patience left.
 * Showing the board sets the face and starts both fractions off, and later Refresh calls recolour
 * and drain the rings. Refresh works from its arguments alone, so a call does not depend on the
 * one before it. The size flag is separate: update sets it from the camera's position.
 */
#include "game/market/Market_TimeBoard.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/market/Market.h"
#include "game/market/Market_Camera.h"
#include "game/market/Market_Pose.h"

namespace game {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

void Market_TimeBoard::Active(const std::string& sprite, bool extraTime) {
    IconImage->setSprite(sprite);
    Board->setActive(true);
    _extraTimeObj->setActive(extraTime);
    // An extra flow of 0 sends Refresh down the branch that hides the extra ring.
    Refresh(1.0f, extraTime ? 1.0f : 0.0f);
}

void Market_TimeBoard::Deactive() {
    Board->setActive(false);
}

void Market_TimeBoard::Wrong() {
    Anim->SetTrigger("Wrong");
    if (WrongSfx) WrongSfx->Play();
}

// The slots set the limit: with three slots and two sprites the third slot is switched off, and
// sprites beyond the last slot are not shown.
void Market_TimeBoard::ShowItemInfo(const std::vector<std::string>& sprites) {
    for (std::size_t i = 0; i < ItemIconObjs.size(); ++i) {
        const bool on = i < sprites.size();
        if (ItemIconObjs[i]) ItemIconObjs[i]->setActive(on);
        if (on && i < ItemIconImages.size() && ItemIconImages[i]) ItemIconImages[i]->setSprite(sprites[i]);
    }
}

void Market_TimeBoard::Refresh(float flow, float extraFlow) {
    eng::Color ring;
    if (flow > 0.5f) {
        IconImage->setColor(White);
        // The upper half is stretched to 0..1, so a flow of 0.75 gives 0.5, midway between Yellow
        // and Green. At 0.5 both branches give Yellow, so the colour does not jump.
        ring = eng::Color::lerp(Yellow, Green, clamp01((flow - 0.5f) * 2.0f));
        FaceAnim->SetBool("Dance", false);
    } else {
        const float k = clamp01(2.0f * flow);
        ring = eng::Color::lerp(Red, Yellow, k);
        IconImage->setColor(eng::Color::lerp(Red, White, k));
        if (FaceAnim) {
            FaceAnim->SetBool("Dance", true);
            // The face dances faster as patience runs out: a flow of 0.5 gives speed 1, 0.25 gives
            // 3 and 0 gives 5.
            FaceAnim->SetFloat("Speed", 5.0f + (1.0f - 5.0f) * k);
        }
    }
    if (Circle) {
        Circle->setColor(ring);
        Circle->setFillAmount(clamp01(flow));
    }
    if (extraFlow > 0.0f) {
        ExtraAnim->SetBool("Hide", false);
        ExtraCircle->setFillAmount(clamp01(extraFlow));
    } else if (ExtraAnim) {
        ExtraAnim->SetBool("Hide", true);
    }
}

void Market_TimeBoard::update() {
    if (!Anim || !CustomerOutPos || !Market::Instance || !Market::Instance->_camera) return;
    // The board turns big while the customer's spot lies to the left of the camera's left edge.
    Anim->SetBool("Big", Market::Instance->_camera->GetCameraLeft() > CustomerOutPos->transform().position().x);
}

} // namespace game
