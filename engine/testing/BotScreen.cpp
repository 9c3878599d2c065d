/*
 * Turns what a bot wants to touch into pointer events: it looks for a pixel where the target would
 * receive the touch, queues a press, hold or drag there, and feeds it to Input frame by frame. The
 * gesture calls only set flags and positions; touch() injects the events later and clears the
 * flags as it goes. busy() reads the same flags, so a new gesture is turned down until the last
 * one has ended. Refused touches are counted, and enough of them end the run.
 */
#include "engine/testing/BotScreen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRenderSystem.h"
#include "engine/ui/UIStructure.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2DSystem.h"

namespace eng {
namespace {

// The object itself counts as well as anything below the ancestor. A null start, from a touch that
// landed on nothing, gives false.
bool within(const GameObject* g, const GameObject& ancestor) {
    for (; g != nullptr; g = g->parent())
        if (g == &ancestor) return true;
    return false;
}

// Where a touch at `p` lands: the UI graphic's object, else the topmost
// collider's object, else nothing.
GameObject* landing(const UIDrawList& ui, Vec2 p) {
    if (const UIDrawList::Item* hit = ui.raycast(p)) return &hit->graphic->gameObject();
    // The world is asked only when no UI graphic takes the point, so the UI hides the colliders
    // behind it.
    const Camera* cam = Camera::main();
    if (cam == nullptr) return nullptr;
    auto* physics = Engine::current().findSystem<Physics2DSystem>();
    if (physics == nullptr) return nullptr;
    Collider2D* c = physics->topmostAt(cam->screenToWorldPoint(p).xy());
    return c != nullptr ? &c->gameObject() : nullptr;
}

// Grows one screen box over the colliders of `g` and its children. The caller has checked the
// parents, so activeSelf() is enough: the walk stops at an inactive object and skips its whole
// branch.
void collectColliderBounds(GameObject& g, const Camera& cam, bool& any, float& x0, float& y0, float& x1, float& y1) {
    if (!g.activeSelf()) return;
    for (const auto& comp : g.components()) {
        const auto* c = dynamic_cast<const Collider2D*>(comp.get());
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        const Rect b = c->bounds();
        for (const Vec2 corner : {Vec2{b.x, b.y}, Vec2{b.x + b.w, b.y + b.h}}) {
            const Vec2 s = cam.worldToScreenPoint({corner.x, corner.y, 0.0f});
            // The first corner sets the box, since the starting zeros would stretch it to the
            // screen's origin. Min and max then keep it valid whichever way round the camera maps
            // the corners.
            x0 = any ? std::min(x0, s.x) : s.x;
            x1 = any ? std::max(x1, s.x) : s.x;
            y0 = any ? std::min(y0, s.y) : s.y;
            y1 = any ? std::max(y1, s.y) : s.y;
            any = true;
        }
    }
    for (std::size_t i = 0; i < g.childCount(); ++i) collectColliderBounds(g.child(i), cam, any, x0, y0, x1, y1);
}

} // namespace

bool BotScreen::onScreen(Vec2 p) {
    // The right and bottom edges are outside: at a width of 1280, x = 1279.5 is on the screen and
    // 1280 is not.
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(Screen::width()) && p.y < static_cast<float>(Screen::height());
}

bool BotScreen::screenArea(GameObject& target, Rect& out) {
    if (!target.activeInHierarchy()) return false;
    // A RectTransform settles the answer alone; colliders are measured only for objects without
    // one.
    if (const auto* rt = target.getComponent<RectTransform>()) {
        out = rt->screenRect();
        return out.w > 0.0f && out.h > 0.0f;
    }
    const Camera* cam = Camera::main();
    if (cam == nullptr) return false;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    collectColliderBounds(target, *cam, any, x0, y0, x1, y1);
    out = Rect{x0, y0, x1 - x0, y1 - y0};
    return any && out.w > 0.0f && out.h > 0.0f;
}

GameObject* BotScreen::receiverAt(Vec2 p) {
    if (!onScreen(p)) return nullptr;
    return landing(uiNow(), p);
}

const UIDrawList& BotScreen::uiNow() {
    // A bot looks at several things in one update, and nothing moves between
    // its looks: the frame's list is built once, and again when anything in
    // the tree or the UI's structure changed.
    const long long frame = Time::frameCount();
    if (m_uiFrame != frame || m_uiTree != GameObject::hierarchyVersion() || m_uiStructure != UIStructure::structure() ||
        m_uiComponents != GameObject::componentsVersion()) {
        m_uiFrame = frame;
        m_uiTree = GameObject::hierarchyVersion();
        m_uiStructure = UIStructure::structure();
        m_uiComponents = GameObject::componentsVersion();
        // Emptied first, so that without a UIRenderSystem the list is built from no canvases
        // instead of the last look's pointers.
        m_canvases.clear();
        if (auto* rs = Engine::current().findSystem<UIRenderSystem>()) rs->rootCanvasesInOrder(m_canvases);
        m_ui.build(m_canvases);
    }
    return m_ui;
}

std::optional<Vec2> BotScreen::visiblePoint(GameObject& target) {
    Rect area;
    if (!screenArea(target, area)) return std::nullopt;
    // Only the part inside the window is sampled, so a target that is half off the screen can
    // still be touched.
    const Rect shown = intersectRects(area, Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    if (shown.w <= 0.0f || shown.h <= 0.0f) return std::nullopt;
    const UIDrawList& ui = uiNow();
    // The middle first (where a player aims), then a grid over the visible part.
    constexpr std::array<float, 5> kAt{0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
    for (const float fy : kAt)
        for (const float fx : kAt) {
            // For a visible part at 200,100 of 100x40 the first point is 250,120, then 230,120 and
            // 270,120 along the same row, and later rows start at y = 112. After 25 misses the
            // target counts as covered, even if a thin gap between the points is free.
            const Vec2 p{shown.x + shown.w * fx, shown.y + shown.h * fy};
            if (onScreen(p) && within(landing(ui, p), target)) return p;
        }
    return std::nullopt;
}

void BotScreen::block(GameObject& target, const std::string& why) {
    ++m_stats.blockedTaps;
    Log::error("bot: tap on '" + target.name() + "' refused: " + why);
    giveUpWhenStuck();
}

void BotScreen::giveUpWhenStuck() const {
    // Testing for equality logs and quits once, on the 20th refusal. That works because each place
    // that adds a refusal adds one and then calls this.
    if (m_stats.blockedTaps != kGiveUpAfter) return;
    Log::error("bot: " + std::to_string(kGiveUpAfter) + " taps refused; the run ends here");
    Application::quit();
}

void BotScreen::pressAt(Vec2 p) {
    m_at = p;
    m_downNext = true;
    ++m_stats.taps;
}

bool BotScreen::tap(GameObject& target) {
    // A tap is a hold whose release is already queued: hold() sets m_downNext, and swapping
    // m_holding for m_upNext lets touch() send the release one frame after the press.
    if (!hold(target)) return false;
    m_holding = false;
    m_upNext = true;
    return true;
}

bool BotScreen::hold(GameObject& target) {
    // A bot waits for its last touch to end (busy()) before the next one.
    if (busy()) return false;
    if (const std::optional<Vec2> p = visiblePoint(target)) {
        pressAt(*p);
        m_holding = true;
        return true;
    }
    // The touch is refused from here on; the steps of visiblePoint() are repeated only to name the
    // reason in the log.
    Rect area;
    if (!screenArea(target, area)) {
        block(target, "it is not shown");
        return false;
    }
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Rect shown = intersectRects(area, screen);
    if (shown.w <= 0.0f || shown.h <= 0.0f) {
        const Vec2 c = area.center();
        block(target, "it lies outside the screen (its middle at " + std::to_string(static_cast<int>(c.x)) + "," +
                          std::to_string(static_cast<int>(c.y)) + " on a " + std::to_string(Screen::width()) + "x" +
                          std::to_string(Screen::height()) + " screen)");
        return false;
    }
    // The middle was the first point tried, so what receives it is not the target. Null means
    // nothing takes a touch there, and the message then names nobody.
    GameObject* over = receiverAt(shown.center());
    block(target, std::string("it is covered") + (over != nullptr ? " by '" + over->name() + "'" : ""));
    return false;
}

bool BotScreen::tapAt(Vec2 p) {
    if (busy()) return false;
    if (!onScreen(p)) {
        ++m_stats.blockedTaps;
        Log::error("bot: tap outside the screen refused");
        giveUpWhenStuck();
        return false;
    }
    pressAt(p);
    m_upNext = true;
    return true;
}

bool BotScreen::drag(Vec2 from, Vec2 to, int frames) {
    if (busy()) return false;
    // Checking the two ends is enough: the screen is a rectangle, so the straight path between
    // them stays inside.
    if (!onScreen(from) || !onScreen(to)) {
        ++m_stats.blockedTaps;
        Log::error("bot: drag from " + std::to_string(static_cast<int>(from.x)) + "," + std::to_string(static_cast<int>(from.y)) +
                   " to " + std::to_string(static_cast<int>(to.x)) + "," + std::to_string(static_cast<int>(to.y)) +
                   " refused: it leaves the screen");
        giveUpWhenStuck();
        return false;
    }
    m_dragFrom = from;
    m_dragTo = to;
    // At least one move, as touch() divides by this count.
    m_dragFrames = std::max(1, frames);
    m_dragStep = 0;
    m_at = from;
    ++m_stats.drags;
    return true;
}

void BotScreen::giveUp(const std::string& why) {
    if (!m_stats.gaveUp.empty()) return;
    m_stats.gaveUp = why.empty() ? std::string("stuck") : why;
    Log::error("bot: gave up: " + m_stats.gaveUp);
    Application::quit();
}

void BotScreen::release() {
    // Has an effect only during a hold. If the press has not gone in yet it still does, and the
    // release follows a frame later.
    if (m_holding) m_upNext = true;
    m_holding = false;
}

void BotScreen::touch() {
    // With m_dragFrames = 4, step 0 presses, steps 1 to 4 move to 25, 50, 75 and 100 percent of
    // the way, and step 5 releases: six calls in all. The other flags are unset meanwhile, because
    // busy() bars a tap during a drag.
    if (m_dragStep >= 0) {
        // Down on the first frame, one move a frame after it, up after the last move.
        if (m_dragStep == 0) {
            Input::injectPointerMove(m_dragFrom);
            Input::injectPointerDown(m_dragFrom);
        } else if (m_dragStep <= m_dragFrames) {
            const float t = static_cast<float>(m_dragStep) / static_cast<float>(m_dragFrames);
            m_at = m_dragFrom + (m_dragTo - m_dragFrom) * t;
            Input::injectPointerMove(m_at);
        } else {
            Input::injectPointerUp(m_dragTo);
            m_dragStep = -1;
            return;
        }
        ++m_dragStep;
        return;
    }
    // A press and its release never share a frame: the press goes in now, the release next time.
    if (m_downNext) {
        Input::injectPointerMove(m_at);
        Input::injectPointerDown(m_at);
        m_downNext = false;
        return;
    }
    // Reached at the earliest one call after the press. During a hold nothing is sent until
    // release() sets m_upNext.
    if (m_upNext && !m_holding) {
        Input::injectPointerUp(m_at);
        m_upNext = false;
    }
}

} // namespace eng
