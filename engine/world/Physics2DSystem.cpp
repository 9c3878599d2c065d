/*
 * Turns pointer input into touch hooks and overlapping colliders into trigger enter and exit
 * events. Registration fills an unordered collider list and a body list, and both phases read from
 * them. touch() picks the topmost collider under a press and remembers its object until the
 * release. physics() has findContacts() build this step's sorted contact list, merges it with the
 * previous one, and reports only the differences. Hooks run last in both phases because they may
 * change the very lists the search walks over.
 */
#include "engine/world/Physics2DSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/HierarchyOrder.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"

namespace eng {

namespace {
// Calls `fn` on every enabled component of the object. The list is copied
// first: a hook may add components or switch objects off.
template <class Fn>
void forEachEnabledComponent(GameObject& g, Fn&& fn) {
    std::vector<Ref<Component>> comps;
    comps.reserve(g.components().size());
    for (const auto& c : g.components()) comps.emplace_back(c.get());
    for (const auto& r : comps) {
        // Checked right before each call, since an earlier hook in this loop may have disabled or
        // destroyed the component.
        Component* c = r.get();
        if (c != nullptr && c->isActiveAndEnabled()) fn(*c);
    }
}

struct SortKey {
    int layer = 0;
    int order = 0;
};
SortKey sortKeyOf(const Collider2D& c) {
    if (const auto* s = c.getComponent<SpriteRenderer>()) return {s->sortingLayer(), s->sortingOrder()};
    return {};
}
} // namespace

// ---------------------------------------------------------------- registration

void Physics2DSystem::addCollider(Collider2D& c) {
    // The slot doubles as the registered mark, so adding twice leaves a single entry.
    if (c.m_slot != Collider2D::kNoSlot) return;
    c.m_slot = m_colliders.size();
    m_colliders.push_back(&c);
}

void Physics2DSystem::removeCollider(Collider2D& c) {
    // Constant-time removal: the last collider fills the gap and learns its new slot. With four
    // colliders, removing slot 1 moves slot 3 there. The slot is reset only afterwards, because
    // when c is itself the last entry the move writes to c.m_slot.
    if (c.m_slot < m_colliders.size() && m_colliders[c.m_slot] == &c) {
        m_colliders[c.m_slot] = m_colliders.back();
        m_colliders[c.m_slot]->m_slot = c.m_slot;
        m_colliders.pop_back();
    }
    c.m_slot = Collider2D::kNoSlot;
    const Collider2D* gone = &c;
    // Contacts hold raw pointers, so they must go with the collider. erase_if keeps the remaining
    // order, which the merge and inContact() depend on. These contacts end without an exit event,
    // and a collider that is enabled again while overlapping is reported as entering anew.
    std::erase_if(m_contacts, [gone](const Contact& k) { return k.ca == gone || k.cb == gone; });
}

void Physics2DSystem::addBody(Rigidbody2D& b) {
    if (std::find(m_bodies.begin(), m_bodies.end(), &b) == m_bodies.end()) m_bodies.push_back(&b);
}

void Physics2DSystem::removeBody(Rigidbody2D& b) {
    auto it = std::find(m_bodies.begin(), m_bodies.end(), &b);
    if (it != m_bodies.end()) m_bodies.erase(it);
}

// ---------------------------------------------------------------- touches

bool Physics2DSystem::isAbove(const Collider2D& a, const Collider2D& b) {
    const SortKey ka = sortKeyOf(a);
    const SortKey kb = sortKeyOf(b);
    if (ka.layer != kb.layer) return ka.layer > kb.layer;
    if (ka.order != kb.order) return ka.order > kb.order;
    const float za = a.transform().position().z;
    const float zb = b.transform().position().z;
    if (za != zb) return za < zb;
    // Two colliders on one object tie completely: neither is above the other, which keeps this a
    // valid strict ordering for the sort.
    if (&a.gameObject() == &b.gameObject()) return false;
    // Later in the hierarchy means drawn later, hence the swapped arguments.
    return HierarchyOrder::before(b.gameObject(), a.gameObject());
}

std::vector<Collider2D*> Physics2DSystem::collidersAt(Vec2 world) const {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : m_colliders) {
        if (c->overlapPoint(world)) hits.push_back(c);
    }
    // Stable, so tied colliders stay in list order and the front element is the one topmostAt()
    // returns.
    std::stable_sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) { return isAbove(*a, *b); });
    return hits;
}

Collider2D* Physics2DSystem::topmostAt(Vec2 world) const {
    Collider2D* best = nullptr;
    for (Collider2D* c : m_colliders) {
        if (!c->overlapPoint(world)) continue;
        if (best == nullptr || isAbove(*c, *best)) best = c;
    }
    return best;
}

void Physics2DSystem::touch() {
    if (Input::pointerDown()) {
        // Cleared before the tests below, so a press on UI or on empty space leaves no older
        // target for the release.
        m_pressed = nullptr;
        const Camera* cam = Camera::main();
        if (cam != nullptr && !UIEventSystem::pressConsumedByUI()) {
            const Vec3 world = cam->screenToWorldPoint(Input::pointerPosition());
            if (Collider2D* hit = topmostAt(world.xy())) {
                // Stored before the hooks run, so pressedObject() already answers correctly inside
                // onTouchDown.
                m_pressed = &hit->gameObject();
                forEachEnabledComponent(hit->gameObject(), [](Component& c) { c.onTouchDown(); });
            }
        }
    }
    // Not an else branch: a press and release within one frame deliver both hooks, down first.
    if (Input::pointerUp()) {
        GameObject* pressed = m_pressed.get();
        m_pressed = nullptr;
        if (pressed != nullptr) forEachEnabledComponent(*pressed, [](Component& c) { c.onTouchUp(); });
    }
}

// ---------------------------------------------------------------- triggers

const GameObject* Physics2DSystem::bodyOf(const GameObject& g) const {
    // Climbs from the object itself to the root, so the nearest body wins when bodies are nested.
    // The binary search needs m_bodyOwners filled and sorted, which findContacts() does before its
    // first call here.
    for (const GameObject* o = &g; o != nullptr; o = o->parent()) {
        if (std::binary_search(m_bodyOwners.begin(), m_bodyOwners.end(), o)) return o;
    }
    return nullptr;
}

void Physics2DSystem::findContacts(std::vector<Contact>& out) {
    out.clear();
    // Leaving out empty is a real result: physics() then reports the earlier contacts as ended.
    if (m_bodies.empty() || m_colliders.size() < 2) return;
    m_bodyOwners.clear();
    for (const Rigidbody2D* b : m_bodies) m_bodyOwners.push_back(&b->gameObject());
    std::sort(m_bodyOwners.begin(), m_bodyOwners.end());

    m_entries.clear();
    m_shapes.clear();
    bool anyTrigger = false;
    for (Collider2D* c : m_colliders) {
        m_shapes.push_back(c->worldShape());
        const Rect& b = m_shapes.back().bounds;
        // The shape is kept by index because m_shapes may reallocate while it grows, and because
        // sorting the entries leaves m_shapes in its own order.
        m_entries.push_back({b.x, b.x + b.w, b.y, b.y + b.h, m_shapes.size() - 1, c, bodyOf(c->gameObject()), c->isTrigger()});
        anyTrigger = anyTrigger || c->isTrigger();
    }
    if (!anyTrigger) return;

    // Sweep along x. Every contact needs a body, so a collider without one is
    // only compared with the bodies' colliders whose x range it overlaps.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.minX < b.minX; });
    // Example with x ranges 0 to 2 (body), 1 to 3 and 2.5 to 4 (no bodies): the second is tested
    // against the first; the third drops the first, as 2 < 2.5, and is never tested against the
    // second.
    m_activeBodies.clear();
    m_activeOthers.clear();
    auto meet = [&out, this](const Entry& e, const Entry& f) {
        // The strict comparison lets boxes that merely share an edge go on to the exact shape
        // test.
        if (f.minY > e.maxY || e.minY > f.maxY) return;
        if (!e.trigger && !f.trigger) return;
        if (e.body == f.body) return; // the same body's colliders
        if (&e.collider->gameObject() == &f.collider->gameObject()) return;
        if (!m_shapes[e.shape].overlaps(m_shapes[f.shape])) return;
        const uint64_t ia = e.collider->instanceId();
        const uint64_t ib = f.collider->instanceId();
        // The smaller id goes first, so a pair has one key whichever collider the sweep reached
        // first: ids 7 and 3 give (3, 7).
        if (ia < ib) {
            out.push_back({ia, ib, e.collider, f.collider});
        } else {
            out.push_back({ib, ia, f.collider, e.collider});
        }
    };
    // Compares `e` with the still-open entries of `active`, dropping those that end before it.
    auto sweep = [this, &meet](const Entry& e, std::vector<std::size_t>& active) {
        for (std::size_t k = 0; k < active.size();) {
            const Entry& f = m_entries[active[k]];
            if (f.maxX < e.minX) {
                // Entries arrive by rising minX, so one that ended before e can't meet a later one
                // either. The last index takes its place, so k stays put to examine it.
                active[k] = active.back();
                active.pop_back();
                continue;
            }
            meet(e, f);
            ++k;
        }
    };
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        sweep(e, m_activeBodies);
        if (e.body != nullptr) {
            sweep(e, m_activeOthers);
            // Added only after its own sweeps, so an entry never meets itself and a pair is met
            // once, when its later member arrives.
            m_activeBodies.push_back(i);
        } else {
            m_activeOthers.push_back(i);
        }
    }
    std::sort(out.begin(), out.end());
}

void Physics2DSystem::physics() {
    findContacts(m_next);
    struct Change {
        // Refs rather than pointers, because a hook for one change may destroy a collider named in
        // a later one.
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };
    std::vector<Change> entered;
    std::vector<Change> exited;
    std::size_t i = 0, j = 0;
    // Merges two sorted lists. Old (1,2), (3,4) against new (3,4), (5,6): (1,2) exits, (3,4) is in
    // both and stays silent, (5,6) enters.
    while (i < m_contacts.size() || j < m_next.size()) {
        if (j == m_next.size() || (i < m_contacts.size() && m_contacts[i] < m_next[j])) {
            exited.push_back({m_contacts[i].ca, m_contacts[i].cb});
            ++i;
        } else if (i == m_contacts.size() || m_next[j] < m_contacts[i]) {
            entered.push_back({m_next[j].ca, m_next[j].cb});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // Swapped before any hook runs, so inContact() and contactCount() show the new step, and a
    // collider removed by a hook is erased from the list that is kept.
    m_contacts.swap(m_next);
    if (entered.empty() && exited.empty()) return;

    // The hooks below may switch colliders off or destroy objects: each call
    // checks that both colliders are still there.
    auto live = [](const Ref<Collider2D>& r) { return r.get() != nullptr && r->isActiveAndEnabled(); };
    for (const Change& x : exited) {
        if (live(x.a) && live(x.b)) x.a->triggerExited().invoke(*x.b);
        if (live(x.a) && live(x.b)) x.b->triggerExited().invoke(*x.a);
    }
    for (const Change& x : entered) {
        if (!live(x.a) || !live(x.b)) continue;
        forEachEnabledComponent(x.a->gameObject(), [&x](Component& c) {
            // Tested per component, since the previous component's hook may have destroyed the
            // other collider.
            if (x.b.get() != nullptr) c.onTriggerEnter(*x.b);
        });
        if (!live(x.a) || !live(x.b)) continue;
        forEachEnabledComponent(x.b->gameObject(), [&x](Component& c) {
            if (x.a.get() != nullptr) c.onTriggerEnter(*x.a);
        });
        if (live(x.a) && live(x.b)) x.a->triggerEntered().invoke(*x.b);
        if (live(x.a) && live(x.b)) x.b->triggerEntered().invoke(*x.a);
    }
}

bool Physics2DSystem::inContact(const Collider2D& a, const Collider2D& b) const {
    // The pointers can stay null: contacts are ordered by their ids alone.
    const Contact key{std::min(a.instanceId(), b.instanceId()), std::max(a.instanceId(), b.instanceId()), nullptr, nullptr};
    return std::binary_search(m_contacts.begin(), m_contacts.end(), key);
}

} // namespace eng
