#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
// The game is 2D: world placement composes x/y, the rotation about z and the
// x/y scale; z is carried along (sum of local z) for depth only.
#include <string>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// 2D affine map: world = M * local.
struct Affine2D final {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Affine2D inverse() const;
};

class Transform final {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return m_owner; }

    [[nodiscard]] Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p) {
        m_localPosition = p;
        changed(false);
    }
    [[nodiscard]] Vec3 localEulerAngles() const { return m_localEuler; }
    void setLocalEulerAngles(Vec3 e) {
        m_localEuler = e;
        changed(true);
    }
    [[nodiscard]] Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) {
        m_localScale = s;
        changed(true);
    }

    // World space.
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 worldPos);
    [[nodiscard]] float rotationZ() const; // degrees
    void setRotationZ(float worldDegrees);
    [[nodiscard]] Vec2 lossyScale() const;
    [[nodiscard]] Affine2D localToWorld() const;
    [[nodiscard]] Affine2D localMatrix() const;
    [[nodiscard]] Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    [[nodiscard]] Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }
    void translate(Vec3 delta) {
        m_localPosition += delta;
        changed(false);
    }

    // Hierarchy (delegates to the owning objects).
    [[nodiscard]] Transform* parent() const;
    // Moves this object under `newParent` (nullptr: a root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const;
    [[nodiscard]] Transform& child(int index) const;
    [[nodiscard]] int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // Child by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* find(const std::string& path) const;
    [[nodiscard]] Transform& root();
    [[nodiscard]] bool isChildOf(const Transform& other) const;

    // The object now hangs under another parent (or none): its world placement
    // and those of everything below it are stale.
    void parentChanged() { markWorldStale(); }

private:
    // World placements are cached per object. A change marks the object and
    // its subtree stale, so one moving object costs only its own subtree's
    // recomputation, and a frame's drawing computes each placement once.
    void changed(bool turned) {
        if (turned) m_turnDirty = true;
        markWorldStale();
    }
    void markWorldStale();
    mutable bool m_worldStale = true; // when set, so is every descendant's
    mutable Affine2D m_world{};
    mutable float m_worldZ = 0.0f;
    mutable bool m_turnDirty = true; // rotation or scale changed: the cosine and sine are recomputed
    mutable float m_cos = 1.0f, m_sin = 0.0f;

    GameObject& m_owner;
    Vec3 m_localPosition{};
    Vec3 m_localEuler{};
    Vec3 m_localScale{1.0f, 1.0f, 1.0f};
};

} // namespace eng
