/*
 * Moves a focus over the shop's touchable things by key and turns Confirm into the touch itself.
 * An update with a key press or a focus to look after builds the list anew with Targets, finds the
 * focused object in it, then steps, touches or drops the focus. The list is not kept between
 * frames; m_focused and m_glow are the state that lasts, and show changes both together. An open
 * page in the FocusSystem stops the whole update.
 */
#include "game/market/Market_KeyFocus.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/Screen.h"
#include "engine/input/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/GlowOutline.h"
#include "game/market/Bag.h"
#include "game/market/Market.h"
#include "game/market/Market_Coin.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_UI_BagControl.h"

namespace game {

namespace {

constexpr eng::Color kGlow{0.95f, 0.66f, 0.23f, 1.0f};

// Where a tap on a thing of the shop would land, when one could.
bool reachable(const eng::GameObject& g, float& screenX) {
    if (!g.activeInHierarchy()) return false;
    eng::UIEventSystem* ui = eng::Engine::current().findSystem<eng::UIEventSystem>();
    // A UI object counts as reachable when the raycast at its own centre ends at that very object,
    // so a button under a cover drops out.
    if (const eng::RectTransform* rt = g.getComponent<eng::RectTransform>()) {
        const eng::Vec2 c = rt->screenRect().center();
        screenX = c.x;
        const eng::UIGraphic* hit = ui != nullptr ? ui->raycast(c) : nullptr;
        return hit != nullptr && eng::UIEventSystem::pointerTarget(const_cast<eng::GameObject&>(hit->gameObject())) == &g;
    }
    const eng::Camera* cam = eng::Camera::main();
    if (cam == nullptr) return false;
    const eng::Vec2 p = cam->worldToScreenPoint(g.transform().position());
    screenX = p.x;
    if (p.x < 0.0f || p.y < 0.0f || p.x > static_cast<float>(eng::Screen::width()) || p.y > static_cast<float>(eng::Screen::height()))
        return false;
    return ui == nullptr || ui->raycast(p) == nullptr; // the HUD or a cover would take the tap
}

} // namespace

std::vector<eng::GameObject*> Market_KeyFocus::Targets() const {
    std::vector<std::pair<float, eng::GameObject*>> found;
    const Market* m = Market::Instance.get();
    if (m == nullptr || !m->IsGamePlay() || m->isPause) return {};
    const auto add = [&found](eng::GameObject& g) {
        float x = 0.0f;
        if (reachable(g, x)) found.emplace_back(x, &g);
    };
    if (const Market_CustomerManager* cm = m->customerManager.get()) {
        for (const auto& coin : cm->Coins)
            if (coin && coin->IsActive() && !coin->isEnded) add(coin->gameObject());
    }
    // With no currentBag the bags are offered; with one, the goods and, while it can be pressed,
    // the give button.
    if (!m->currentBag) {
        for (Bag* b : eng::Engine::current().findObjectsOfType<Bag>()) add(b->gameObject());
    } else {
        for (Market_Item* it : eng::Engine::current().findObjectsOfType<Market_Item>()) add(it->gameObject());
        if (m->_bagControl && m->_bagControl->GiveButton && m->_bagControl->GiveButton->isInteractable())
            add(m->_bagControl->GiveButton->gameObject());
    }
    // Descending x gives right to left: things at x 300, 700 and 500 come out as 700, 500, 300.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<eng::GameObject*> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

void Market_KeyFocus::update() {
    if (eng::FocusSystem::pageOpen()) return;
    const bool up = eng::Actions::down(eng::Action::Up);
    const bool down = eng::Actions::down(eng::Action::Down);
    const bool confirm = eng::Actions::down(eng::Action::Confirm);
    // With a focus set the work goes on even without a key, so a focus that can no longer be
    // reached loses its glow without waiting for a press.
    if (!up && !down && !confirm && !m_focused) return;
    const std::vector<eng::GameObject*> targets = Targets();
    auto at = std::find(targets.begin(), targets.end(), m_focused.get());
    if (at == targets.end()) {
        show(nullptr);
        if (!up && !down && !confirm) return;
    }
    if (up || down) {
        eng::Actions::consume(up ? eng::Action::Up : eng::Action::Down);
        if (targets.empty()) return show(nullptr);
        const auto n = static_cast<long>(targets.size());
        long i = at == targets.end() ? 0 : (at - targets.begin()) + (down ? 1 : -1);
        // Adding n before the second remainder wraps a step below zero, since % keeps the sign in
        // C++: of 3 targets, Up from 0 gives -1 and then 2, Down from 2 gives 3 and then 0. With
        // nothing focused i is 0, the rightmost target, for either key.
        i = ((i % n) + n) % n;
        return show(targets[static_cast<std::size_t>(i)]);
    }
    if (!confirm || targets.empty()) return;
    eng::Actions::consume(eng::Action::Confirm);
    // Confirm with nothing chosen touches the first thing: a player seldom needs to look further.
    eng::GameObject* target = at != targets.end() ? *at : targets.front();
    touch(*target);
}

void Market_KeyFocus::touch(eng::GameObject& target) {
    const eng::Ref<eng::GameObject> keep = &target;
    if (Market_Coin* coin = target.getComponent<Market_Coin>()) {
        coin->onTouchDown();
    } else if (Bag* bag = target.getComponent<Bag>()) {
        bag->onTouchDown();
    } else if (Market_Item* item = target.getComponent<Market_Item>()) {
        item->onTouchDown();
        // Press and release follow in one call with no update between, so this press can't age
        // into a hold. keep is tested first because the press may have destroyed the object.
        if (keep) item->onTouchUp();
    } else if (auto* ui = eng::Engine::current().findSystem<eng::UIEventSystem>()) {
        ui->tap(target, eng::RectTransform::of(target).screenRect().center());
    }
    // What was touched has usually gone or changed: the next press chooses again.
    show(nullptr);
}

void Market_KeyFocus::show(eng::GameObject* target) {
    // An unchanged target returns early, which keeps its glow instead of rebuilding it.
    if (target == m_focused.get()) return;
    if (m_glow) eng::Destroy(*m_glow);
    m_glow = nullptr;
    m_focused = target;
    if (target != nullptr && target->getComponent<eng::RectTransform>() == nullptr)
        m_glow = &target->addComponent<eng::GlowOutline>(kGlow, 6.0f);
}

// Disabling drops the focus, or the added glow would stay on its object with no update running to
// remove it.
void Market_KeyFocus::onDisable() { show(nullptr); }

} // namespace game
