#pragma once
// Base of everything that lives in a scene, and the weak handle to it.
//
// Every Object owns a life token; a Ref<T> holds a weak pointer to that token
// and reads null the moment the object is freed, so a stale Ref can never reach
// freed memory and a new object at a recycled address never inherits anything.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

struct LifeToken final {
    uint64_t id = 0;
};

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Object(Object&&) = delete;
    Object& operator=(Object&&) = delete;

    // Unique for the whole run; never reused.
    [[nodiscard]] uint64_t instanceId() const { return m_life->id; }
    [[nodiscard]] std::weak_ptr<LifeToken> lifeToken() const { return m_life; }
    // True once Destroy() was asked for (the object is freed at the end of the frame).
    [[nodiscard]] bool destroyPending() const { return m_destroyPending; }
    // True once Destroy() was asked for this object or for anything that owns it
    // (a component's object, an object's ancestors): from then on it is as good
    // as gone for callbacks, even though its memory lives to the end of the frame.
    [[nodiscard]] virtual bool isBeingDestroyed() const { return m_destroyPending; }

protected:
    friend class Engine;
    friend class GameObject;
    bool m_destroyPending = false;

private:
    std::shared_ptr<LifeToken> m_life;
};

template <class T>
class Ref final {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT: implicit null
    Ref(T* p) { reset(p); } // NOLINT: implicit from pointer, as engine handles are
    Ref(T& r) { reset(&r); } // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { // NOLINT
        reset(o.get());
    }

    void reset(T* p = nullptr) {
        m_ptr = p;
        if (p != nullptr) {
            m_token = static_cast<const Object*>(p)->lifeToken();
        } else {
            m_token.reset();
        }
    }

    [[nodiscard]] T* get() const { return m_token.expired() ? nullptr : m_ptr; }
    [[nodiscard]] bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    // Typed view on another handle's target (like a checked cast); null when it isn't a U.
    template <class U>
    [[nodiscard]] Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    std::weak_ptr<LifeToken> m_token;
    T* m_ptr = nullptr;
};

} // namespace eng
