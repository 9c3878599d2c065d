/*
 * Moves a focus between the controls of the topmost page by direction keys and presses them
 * through the UI event system. When there is input or the ring is showing, touch() has gather()
 * list the controls that can be pressed and settle the focus, then applies the actions to that
 * list. move(), press() and render() rely on the focused control and its rectangle as gather()
 * left them, so gathering has to come first. A pointer press hides the ring, and the next
 * direction or confirm brings it back.
 */
#include "engine/ui/FocusSystem.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/input/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

namespace {

// Only looks and consumes nothing, so touch() can still handle the action after gathering.
bool anyDirectionOrPress() {
    for (const Action a : {Action::Left, Action::Right, Action::Up, Action::Down, Action::Confirm, Action::Back}) {
        if (Actions::down(a)) return true;
    }
    return false;
}

// Rows closer than this (pixels) read as one row.
constexpr float kRowTolerance = 8.0f;

} // namespace

FocusSystem* FocusSystem::find() { return Engine::exists() ? Engine::current().findSystem<FocusSystem>() : nullptr; }

bool FocusSystem::pageOpen() {
    // Answers from what the last gather() left and does not look at the page afresh.
    const FocusSystem* fs = find();
    return fs != nullptr && FocusScope::enabledCount() > 0 && fs->m_scope && fs->m_scope->isActiveAndEnabled() && fs->m_focused;
}

void FocusSystem::gather() {
    m_candidates.clear();
    auto* es = Engine::current().findSystem<UIEventSystem>();
    if (es == nullptr) return;
    const UIDrawList& list = es->currentList();
    const auto& items = list.items();
    for (Selectable* s : es->selectables()) {
        if (!s->isActiveAndEnabled() || !s->isInteractable()) continue;
        FocusScope* scope = s->gameObject().getComponentInParent<FocusScope>();
        if (scope == nullptr || !scope->isActiveAndEnabled()) continue;
        // Its own graphic, else the one it tints.
        const UIGraphic* own = s->getComponent<UIGraphic>();
        if (own == nullptr) own = s->targetGraphic();
        if (own == nullptr) continue;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const UIDrawList::Item& it = items[i];
            if (it.kind != UIDrawList::Item::Kind::Graphic || it.graphic != own) continue;
            // The centre must lead to this control, or something covers it. The graphic hit may be
            // another one, as long as pointerTarget() gives the control's object for it. Either
            // way the search ends at the graphic's first entry.
            const UIDrawList::Item* hit = list.raycast(it.bounds.center());
            if (hit == nullptr || !hit->interactable || UIEventSystem::pointerTarget(hit->graphic->gameObject()) != &s->gameObject()) break;
            m_candidates.push_back(Candidate{s, scope, it.bounds, i});
            break;
        }
    }
    // The page on top is the one whose control is drawn last.
    FocusScope* top = nullptr;
    std::size_t topOrder = 0;
    for (const Candidate& c : m_candidates) {
        // If page A has controls at draw positions 3 and 9 and page B one at 12, B is on top and
        // A's controls are dropped below, so the focus cannot leave the open page.
        if (top == nullptr || c.order > topOrder) {
            top = c.scope;
            topOrder = c.order;
        }
    }
    std::erase_if(m_candidates, [top](const Candidate& c) { return c.scope != top; });

    // Compared before m_scope is overwritten, or a change of page would go unseen.
    const bool newScope = top != m_scope.get();
    m_scope = top;
    // Gives a pointer into m_candidates, good only while that list is unchanged. An empty
    // reference matches no candidate and gives null.
    const auto isCandidate = [this](const Selectable* s) {
        for (const Candidate& c : m_candidates) {
            if (c.control == s) return &c;
        }
        return static_cast<const Candidate*>(nullptr);
    };
    if (top == nullptr) {
        m_focused = nullptr;
        m_firstWasCandidate = false;
        return;
    }
    // The page's first control may come later (a skip button shown on a tap): it takes the focus then.
    const bool firstCame = isCandidate(top->first.get()) != nullptr && (newScope || !m_firstWasCandidate);
    m_firstWasCandidate = isCandidate(top->first.get()) != nullptr;
    if (firstCame) m_focused = top->first;
    if (!firstCame && (newScope || isCandidate(m_focused.get()) == nullptr)) {
        m_focused = nullptr;
        // Reached when the focused control is gone but the first one was there all along: the
        // focus returns to it.
        if (isCandidate(top->first.get()) != nullptr) {
            m_focused = top->first;
        } else {
            // Reading order: the top row first, from its right on a right-to-left page.
            const Candidate* best = nullptr;
            for (const Candidate& c : m_candidates) {
                if (best == nullptr) {
                    best = &c;
                    continue;
                }
                // Screen y grows downwards, so a negative dy is higher up. With the best at y =
                // 100, a control at 90 is a row above and wins; one at 95 is in the same row, and
                // the side decides.
                const float dy = c.rect.y - best->rect.y;
                if (dy < -kRowTolerance) {
                    best = &c;
                } else if (std::abs(dy) <= kRowTolerance) {
                    const bool further = top->rightToLeft ? c.rect.center().x > best->rect.center().x : c.rect.center().x < best->rect.center().x;
                    if (further) best = &c;
                }
            }
            m_focused = best->control;
        }
    }
    // Not null here: each path above leaves the focus on a candidate. Read again at every look,
    // since the control may have moved.
    m_focusedRect = isCandidate(m_focused.get())->rect;
}

void FocusSystem::focus(Selectable& s) {
    // Taken as it is: the next look at the page keeps it when it can be pressed.
    m_focused = &s;
    // A control that is not in the list leaves the rectangle as it was until the next gather().
    for (const Candidate& c : m_candidates) {
        if (c.control == &s) m_focusedRect = c.rect;
    }
}

void FocusSystem::move(Vec2 dir) {
    const Selectable* from = m_focused.get();
    if (from == nullptr) return;
    const Vec2 c0 = m_focusedRect.center();
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : m_candidates) {
        if (c.control == from) continue;
        const Vec2 d{c.rect.center().x - c0.x, c.rect.center().y - c0.y};
        // Distance in pixels along the direction, then sideways from it. Going down from 100,100,
        // a control at 130,200 has 100 along and 30 across and scores 160, beating one at 100,270
        // with 170. One at 400,200 is 300 across, more than twice 100, and is left out.
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f) continue;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Only what lies that way: a control far off to the side is not "below" for being a little lower.
        if (across > 2.0f * along) continue;
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    // With nothing that way the focus stays; it does not wrap round.
    if (best != nullptr) {
        m_focused = best->control;
        m_focusedRect = best->rect;
    }
}

void FocusSystem::press(Selectable& s) {
    // The tap goes to the middle of the focused rectangle, so `s` has to be the focused control.
    if (auto* es = Engine::current().findSystem<UIEventSystem>()) es->tap(s.gameObject(), m_focusedRect.center());
}

void FocusSystem::touch() {
    if (Input::pointerDown()) m_ringShown = false;
    if (FocusScope::enabledCount() <= 0) {
        m_focused = nullptr;
        m_scope = nullptr;
        return;
    }
    // With the ring hidden and no action down, the cost of gathering is spared. While it shows,
    // the list is renewed each time to follow the page.
    if (!m_ringShown && !anyDirectionOrPress()) return;
    gather();
    if (!m_focused) return;

    const struct {
        Action action;
        Vec2 dir;
    } moves[] = {{Action::Left, {-1, 0}}, {Action::Right, {1, 0}}, {Action::Up, {0, -1}}, {Action::Down, {0, 1}}};
    for (const auto& m : moves) {
        if (!Actions::down(m.action)) continue;
        Actions::consume(m.action);
        // The first direction only reveals the ring. After that the control itself is asked first,
        // and the focus moves only if navigate() returns false.
        if (m_ringShown && !m_focused->navigate(m.dir)) move(m.dir);
        m_ringShown = true;
    }
    if (Actions::down(Action::Confirm)) {
        Actions::consume(Action::Confirm);
        // Unlike a direction, Confirm acts at once even if the ring was hidden.
        m_ringShown = true;
        if (Selectable* s = m_focused.get()) press(*s);
    } else if (Actions::down(Action::Back)) {
        FocusScope* scope = m_scope.get();
        // A back button that cannot be pressed now falls through to onBack. With neither, Back is
        // left unconsumed.
        if (Selectable* b = scope->back.get(); b != nullptr && b->isActiveAndEnabled() && b->isInteractable()) {
            Actions::consume(Action::Back);
            if (auto* es = Engine::current().findSystem<UIEventSystem>()) es->tap(b->gameObject(), {});
        } else if (scope->onBack) {
            Actions::consume(Action::Back);
            // Copied because the call may destroy the scope, and with it the function being run.
            const std::function<void()> call = scope->onBack;
            call();
        }
    }
}

void FocusSystem::render(IRenderer& renderer) {
    if (!ringShown() || FocusScope::enabledCount() <= 0 || !m_scope || !m_scope->isActiveAndEnabled()) return;
    if (!m_focused->isActiveAndEnabled()) return;
    const Rect& r = m_focusedRect;
    constexpr float pad = 5.0f;
    // Drawn outside the control: one at 100,200 of 80x30 gets a ring at 95,195 of 90x40, and a
    // dark line at 93,193 of 94x44 around that.
    renderer.strokeRect({r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad}, 5.0f, kRingColor);
    renderer.strokeRect({r.x - pad - 2, r.y - pad - 2, r.w + 2 * pad + 4, r.h + 2 * pad + 4}, 2.0f, Color{0.11f, 0.16f, 0.25f, 1.0f});
}

} // namespace eng
