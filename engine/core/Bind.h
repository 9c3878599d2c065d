#pragma once
// Callbacks owned by an object: they do nothing once their owner is destroyed.
//
//   button.onClick.push_back(eng::bind(shop, &Shop::buy));            // a method
//   box.show(text, eng::bindFn(this, [this](int answer) { reply(answer); }));
//   tween.setOnComplete(eng::bind(ref, &Panel::hide));                 // ref: Ref<Panel>
//
// The callback holds a weak handle to its owner, never a pointer it trusts:
// from the moment Destroy() is asked for the owner (or for its object or an
// ancestor), calling it does nothing and returns a default value, so a
// callback that outlives its owner, or that runs after another callback of
// the same frame destroyed it, can never reach into it. Both kinds convert
// to any std::function whose arguments they accept, so they go wherever a
// std::function callback went. A null owner gives a callback that never runs.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace eng {

namespace detail {
template <class R>
R defaultResult() {
    static_assert(!std::is_reference_v<R>, "an owned callback cannot return a reference: there is none once its owner is gone");
    if constexpr (!std::is_void_v<R>) return R{};
}
} // namespace detail

// A method of an object, called only while the object lives.
template <class T, class M>
class BoundMethod final {
public:
    BoundMethod(Ref<T> owner, M method) : m_owner(std::move(owner)), m_method(method) {}

    template <class... A>
    auto operator()(A&&... args) const -> std::invoke_result_t<M, T&, A...> {
        T* o = m_owner.get();
        if (o == nullptr || o->isBeingDestroyed()) return detail::defaultResult<std::invoke_result_t<M, T&, A...>>();
        return std::invoke(m_method, *o, std::forward<A>(args)...);
    }
    // True while a call would reach the owner.
    [[nodiscard]] bool alive() const {
        T* o = m_owner.get();
        return o != nullptr && !o->isBeingDestroyed();
    }
    [[nodiscard]] const Ref<T>& owner() const { return m_owner; }

private:
    Ref<T> m_owner;
    M m_method;
};

// Any callable, called only while its owner lives. The callable may capture
// the owner's `this`: it never runs once the owner is gone.
template <class F>
class OwnedFn final {
public:
    OwnedFn(Ref<const Object> owner, F fn) : m_owner(std::move(owner)), m_fn(std::move(fn)) {}

    template <class... A>
    auto operator()(A&&... args) const -> std::invoke_result_t<const F&, A...> {
        const Object* o = m_owner.get();
        if (o == nullptr || o->isBeingDestroyed()) return detail::defaultResult<std::invoke_result_t<const F&, A...>>();
        return std::invoke(m_fn, std::forward<A>(args)...);
    }
    [[nodiscard]] bool alive() const {
        const Object* o = m_owner.get();
        return o != nullptr && !o->isBeingDestroyed();
    }

private:
    Ref<const Object> m_owner;
    F m_fn;
};

template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_base_of_v<Object, T>
[[nodiscard]] BoundMethod<T, M> bind(const Ref<T>& owner, M method) {
    return BoundMethod<T, M>(owner, method);
}
template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_base_of_v<Object, T>
[[nodiscard]] BoundMethod<T, M> bind(T* owner, M method) {
    return BoundMethod<T, M>(Ref<T>(owner), method);
}
template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_base_of_v<Object, T>
[[nodiscard]] BoundMethod<T, M> bind(T& owner, M method) {
    return BoundMethod<T, M>(Ref<T>(owner), method);
}

template <class T, class F>
    requires std::is_base_of_v<Object, T>
[[nodiscard]] OwnedFn<std::decay_t<F>> bindFn(const Ref<T>& owner, F&& fn) {
    return OwnedFn<std::decay_t<F>>(Ref<const Object>(owner.get()), std::forward<F>(fn));
}
template <class T, class F>
    requires std::is_base_of_v<Object, T>
[[nodiscard]] OwnedFn<std::decay_t<F>> bindFn(T* owner, F&& fn) {
    return OwnedFn<std::decay_t<F>>(Ref<const Object>(static_cast<const Object*>(owner)), std::forward<F>(fn));
}
template <class T, class F>
    requires std::is_base_of_v<Object, T>
[[nodiscard]] OwnedFn<std::decay_t<F>> bindFn(T& owner, F&& fn) {
    return OwnedFn<std::decay_t<F>>(Ref<const Object>(static_cast<const Object*>(&owner)), std::forward<F>(fn));
}

} // namespace eng
