/*
 * Tells a tap on a shelf good from a hold, and animates the good's bounce and highlight.
 * onTouchDown stamps the press, update turns it into a hold once the Market's TouchHoldTime has
 * passed and shows the name board, and onTouchUp either hands the good to Market::OnClickItem or
 * hides that board. Enabling and disabling the good adds it to and removes it from Market_Items.
 * The bounce multiplies the scale stored by init, so init has to run before the first bounce.
 */
#include "game/market/Market_Item.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphic.h"
#include "engine/world/GlowOutline.h"
#include "game/market/Market.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_UI_ItemInfos.h"

namespace game {

namespace {
constexpr float kBounceUp = 0.1f;
constexpr float kBounceDown = 0.1f;
constexpr float kBounceBack = 0.05f;
constexpr float kHighlightHalf = 0.4f;

// True only in the tutorial, for a good that IsThereList does not find. With no Market or no
// customer manager nothing is refused.
bool tutorialRefuses(Market_Item& item) {
    Market* m = Market::Instance.get();
    return m != nullptr && m->IsTutorial && Market_CustomerManager::Instance &&
           !Market_CustomerManager::Instance->IsThereList(item);
}
} // namespace

// Does its work once, however many callers ask. scale is the resting size that update multiplies;
// reading it again in the middle of a bounce would make the stretched size the new resting size.
void Market_Item::init() {
    if (inited) return;
    if (!_glow) {
        _glow = getComponent<eng::GlowOutline>();
        if (!_glow) _glow = gameObject().addComponent<eng::GlowOutline>();
    }
    _glow->setEnabled(false);
    scale = transform().localScale();
    inited = true;
}

void Market_Item::awake() { init(); }
void Market_Item::start() { init(); }

void Market_Item::SetActive(bool active) {
    init();
    gameObject().setActive(active);
}

void Market_Item::onEnable() {
    if (Market_Items::Instance) Market_Items::Instance->AddItem(*this);
}

void Market_Item::onDisable() {
    if (Market_Items::Instance) Market_Items::Instance->RemoveItem(*this);
}

eng::Vec3 Market_Item::GetWorldPos() const { return transform().position(); }

void Market_Item::onTouchDown() {
    Market* m = Market::Instance.get();
    if (m == nullptr || m->PointerOnUI() || tutorialRefuses(*this)) return;
    isMouseDown = true;
    bounce();
    mouseDownTime = eng::Time::time();
}

void Market_Item::onTouchUp() {
    Market* m = Market::Instance.get();
    if (m == nullptr || m->PointerOnUI()) return;
    isMouseDown = false;
    if (tutorialRefuses(*this)) return;
    if (!isMouseHold) {
        m->OnClickItem(*this);
        return;
    }
    if (m->ItemInfos) m->ItemInfos->HideInfo(*this);
    isMouseHold = false;
}

void Market_Item::bounce() {
    Market* m = Market::Instance.get();
    // A press during a running bounce neither restarts it nor repeats the sound.
    if (m == nullptr || !m->IsGamePlay() || isBouncing) return;
    if (m->seller && m->seller->IsHaveBag() && Market_Items::Instance) Market_Items::Instance->PlaySound(SfxClip);
    if (eng::GameObject* parent = gameObject().parent()) gameObject().setSiblingIndex(static_cast<int>(parent->childCount()) - 1);
    isBouncing = true;
    m_bounceT = 0.0f;
}

void Market_Item::SetHighlightActive() {
    init();
    if (_glow) _glow->setEnabled(true);
    m_highlight = true;
    m_highlightT = 0.0f;
    Sprite->setAlpha(1.0f);
}

void Market_Item::StopHighlight() {
    init();
    if (_glow) _glow->setEnabled(false);
    m_highlight = false;
    Sprite->setAlpha(1.0f);
}

void Market_Item::update() {
    const float dt = eng::Time::deltaTime();
    if (isBouncing) {
        m_bounceT += dt;
        // k scales the resting size: at 0.05 s it is 1.15, at 0.15 s 1.05, at 0.225 s 0.9. From
        // 0.25 s on k keeps its 1, so the last write puts back the exact resting size.
        float k = 1.0f;
        if (m_bounceT < kBounceUp) {
            k = 1.0f + 0.3f * (m_bounceT / kBounceUp);
        } else if (m_bounceT < kBounceUp + kBounceDown) {
            k = 1.3f - 0.5f * ((m_bounceT - kBounceUp) / kBounceDown);
        } else if (m_bounceT < kBounceUp + kBounceDown + kBounceBack) {
            k = 0.8f + 0.2f * ((m_bounceT - kBounceUp - kBounceDown) / kBounceBack);
        } else {
            isBouncing = false;
        }
        transform().setLocalScale(scale * k);
    }
    if (m_highlight && Sprite) {
        // Ping-pong between full and clear, 0.4 s each way.
        m_highlightT += eng::Time::unscaledDeltaTime();
        // phase runs from 0 up to 2: at 0.2 s it is 0.5 and alpha is 0.5 and falling, at 0.6 s it
        // is 1.5 and alpha is 0.5 again, now rising.
        const float phase = std::fmod(m_highlightT, 2.0f * kHighlightHalf) / kHighlightHalf;
        Sprite->setAlpha(phase <= 1.0f ? 1.0f - phase : phase - 1.0f);
    }
    Market* m = Market::Instance.get();
    if (isMouseDown && eng::Input::pointerUp()) {
        // Released where the good did not get it (over the HUD): the press is over all the
        // same, or its name board would stay and the next tap would count as its release.
        isMouseDown = false;
        if (isMouseHold && m != nullptr && m->ItemInfos) m->ItemInfos->HideInfo(*this);
        isMouseHold = false;
    }
    // Comes after the release check, so a press let go in this frame can no longer become a hold.
    if (isMouseDown && !isMouseHold && m != nullptr && eng::Time::time() > mouseDownTime + m->TouchHoldTime) {
        if (m->ItemInfos) m->ItemInfos->ShowInfo(*this);
        isMouseHold = true;
    }
}

} // namespace game
