/*
 * Draws a customer's order as icons with ticks and crosses. Active fills the slots, Refresh and
 * Done redraw the marks by slot index, and Deactive triggers the hide animation before the board
 * goes off. While the board is shown, lateUpdate keeps it inside the camera's view, working from
 * the x that start recorded.
 */
#include "game/market/Market_CustomerInfo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Pose.h"

namespace game {

namespace {
void show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
template <class V>
auto at(const V& v, std::size_t i) -> decltype(v[i]) {
    // An index past the end gives an empty reference, which callers skip, so the slot lists may
    // differ in length.
    static typename V::value_type none{};
    return i < v.size() ? v[i] : none;
}
} // namespace

void Market_CustomerInfo::Active(const std::vector<eng::Ref<Market_Item>>& items) {
    m_hiding = 0;
    show(Board, true);
    for (std::size_t i = 0; i < ItemObjs.size(); ++i) {
        const bool used = i < items.size() && items[i];
        show(ItemObjs[i], used);
        if (used) {
            if (auto& s = at(Sprites, i)) s->setSprite(items[i]->IconSprite);
            if (auto& s = at(SpriteShadows, i)) s->setSprite(items[i]->IconSprite);
        }
        show(at(WrongChecks, i), false);
    }
}

void Market_CustomerInfo::Refresh(const std::vector<bool>& checks) {
    for (std::size_t i = 0; i < checks.size(); ++i) {
        show(at(ItemChecks, i), checks[i]);
        show(at(WrongChecks, i), false);
    }
}

void Market_CustomerInfo::Done(const std::vector<bool>& checks) {
    for (std::size_t i = 0; i < checks.size(); ++i) {
        show(at(ItemChecks, i), checks[i]);
        show(at(WrongChecks, i), !checks[i]);
    }
}

void Market_CustomerInfo::Deactive() {
    Anim->SetTrigger("Deactive");
    // Active sets the count back to 0, so a timer holding ticket 1 no longer matches and leaves
    // the reopened board on.
    const int ticket = ++m_hiding;
    invoke([this, ticket] {
        if (ticket == m_hiding) OnEndDeactive();
    }, HideTime);
}

void Market_CustomerInfo::OnEndDeactive() { show(Board, false); }

void Market_CustomerInfo::start() {
    if (!Board) return;
    m_homeX = Board->transform().position().x;
    m_hasHome = true;
}

void Market_CustomerInfo::lateUpdate() {
    const eng::Camera* cam = eng::Camera::main();
    if (!m_hasHome || !Board || !Board->activeSelf() || cam == nullptr) return;
    const float half = cam->orthographicSize() * cam->aspect();
    const float camX = cam->transform().position().x;
    const float lo = camX - half + HalfWidth + EdgeMargin;
    const float hi = camX + half - HalfWidth - EdgeMargin;
    eng::Vec3 p = Board->transform().position();
    // With the camera at 10, a view half-width of 5 and the default sizes, the centre may lie from
    // 7.2 to 12.8, so a home x of 0 puts the board at 7.2. A view too narrow for the board centres
    // it on the camera.
    p.x = lo <= hi ? std::clamp(m_homeX, lo, hi) : camX;
    Board->transform().setPosition(p);
}

} // namespace game
