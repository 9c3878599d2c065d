/*
 * Computes 2D placements for a tree of objects and caches each world matrix until it goes stale.
 * Reads climb the tree, refreshing stale ancestors before combining the parent's matrix with the
 * local one, while staleness spreads down from an object through its children. World-space setters
 * convert into the parent's terms and store local values.
 */
#include "engine/core/Transform.h"

#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

// Inverts the 2x2 part, then sends the translation back through it: scale 2 with translation (6,
// 4) becomes scale 0.5 with translation (-3, -2). When the determinant is near zero, as with a
// zero scale, only the translation is undone, which avoids the division.
Affine2D Affine2D::inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
    const float id = 1.0f / det;
    Affine2D r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// Scale applies first, then the turn, then the offset: at 90 degrees and scale (2, 1) the local x
// axis becomes (0, 2). Sine and cosine are reused until m_turnDirty is set, so a change of
// m_localEuler.z must set it.
Affine2D Transform::localMatrix() const {
    if (m_turnDirty) {
        const float rad = m_localEuler.z * kDeg2Rad;
        m_cos = std::cos(rad);
        m_sin = std::sin(rad);
        m_turnDirty = false;
    }
    const float cs = m_cos;
    const float sn = m_sin;
    return {cs * m_localScale.x, sn * m_localScale.x, -sn * m_localScale.y, cs * m_localScale.y, m_localPosition.x,
            m_localPosition.y};
}

void Transform::markWorldStale() {
    // A stale object's subtree is stale already: a placement is only computed
    // after its parent's, so none below can be fresh.
    if (m_worldStale) return;
    m_worldStale = true;
    for (std::size_t i = 0, n = m_owner.childCount(); i < n; ++i) m_owner.child(i).transform().markWorldStale();
}

Affine2D Transform::localToWorld() const {
    if (!m_worldStale) return m_world;
    const Transform* p = parent();
    if (p != nullptr) {
        m_world = p->localToWorld() * localMatrix();
        m_worldZ = p->m_worldZ + m_localPosition.z; // the parent's is fresh: it was just asked for
    } else {
        m_world = localMatrix();
        m_worldZ = m_localPosition.z;
    }
    m_worldStale = false;
    return m_world;
}

Vec3 Transform::position() const {
    // Must come first: it also refreshes m_worldZ, which is read below.
    const Affine2D world = localToWorld();
    return {world.tx, world.ty, m_worldZ};
}

void Transform::setPosition(Vec3 worldPos) {
    const Transform* p = parent();
    if (p == nullptr) {
        m_localPosition = worldPos;
        changed(false);
        return;
    }
    // A parent at (6, 4) with scale 2 turns world (10, 8) into local (2, 2). Depth stays outside
    // the matrix and is a plain difference.
    Vec2 local = p->localToWorld().inverse().apply(worldPos.xy());
    m_localPosition = {local.x, local.y, worldPos.z - p->position().z};
    changed(false);
}

// Sums the angles without wrapping, so 350 under a parent at 20 reads 370.
float Transform::rotationZ() const {
    float r = m_localEuler.z;
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) r += p->m_localEuler.z;
    return r;
}

void Transform::setRotationZ(float worldDegrees) {
    const Transform* p = parent();
    m_localEuler.z = worldDegrees - (p != nullptr ? p->rotationZ() : 0.0f);
    changed(true);
}

// Multiplies per axis and ignores rotation, so a unit-scale child turned by 90 degrees under a (2,
// 1) parent still reports (2, 1).
Vec2 Transform::lossyScale() const {
    Vec2 s{m_localScale.x, m_localScale.y};
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) {
        s.x *= p->m_localScale.x;
        s.y *= p->m_localScale.y;
    }
    return s;
}

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p != nullptr ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    m_owner.setParent(newParent != nullptr ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(m_owner.childCount()); }

Transform& Transform::child(int index) const {
    assert(index >= 0 && index < childCount());
    return m_owner.child(static_cast<std::size_t>(index)).transform();
}

int Transform::siblingIndex() const { return m_owner.siblingIndex(); }
void Transform::setSiblingIndex(int index) { m_owner.setSiblingIndex(index); }
void Transform::setAsLastSibling() { m_owner.setSiblingIndex(1 << 30); }

// Each part names a direct child, and the first match is final: with two children "A", "A/B" fails
// if only the second holds "B". An empty path or a trailing slash looks for a child with an empty
// name.
Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (int i = 0; i < cur->childCount(); ++i) {
            if (cur->child(i).gameObject().name() == part) {
                next = &cur->child(i);
                break;
            }
        }
        if (next == nullptr) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent() != nullptr) t = t->parent();
    return *t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &other) return true;
    }
    return false;
}

} // namespace eng
