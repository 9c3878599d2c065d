#pragma once
// A typed slot through which a lower layer calls into a higher one, held by
// an owner: the owner installs its function, and the slot empties by itself
// when the owner is destroyed (no clearing by hand, no stale function left
// behind by a scene that is gone).
//
//   // frame layer (lower): declares the slot and calls it
//   static inline eng::Hook<void(bool shown)> WalletBoardVisibility{"Scenes::WalletBoardVisibility"};
//   WalletBoardVisibility.call(true);          // false when nobody holds it
//
//   // economy layer (higher): the wallet installs it for as long as it lives
//   Scenes::WalletBoardVisibility.install(*this, &CoinSystem::ShowBoards);
//
// One holder at a time: a second owner installing while the first still
// lives is a wiring fault, logged as an error naming the slot and both
// owners, and refused (the first keeps it). The holder may install again to
// replace its own function. An owner being destroyed no longer holds it.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace eng {

namespace detail {
void logHookConflict(const char* slot, const Object& holder, const Object& intruder);
} // namespace detail

template <class Sig>
class Hook;

template <class R, class... A>
class Hook<R(A...)> final {
public:
    using Function = std::function<R(A...)>;
    // What call() gives: whether it was called, or the result when there is one.
    using CallResult = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

    explicit Hook(const char* name) : m_name(name) {}
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    // Returns false (and logs) when another living owner holds the slot.
    bool install(const Object& owner, Function fn) {
        if (const Object* holder = heldBy(); holder != nullptr && holder != &owner) {
            detail::logHookConflict(m_name, *holder, owner);
            return false;
        }
        m_owner = Ref<const Object>(&owner);
        m_fn = std::move(fn);
        return true;
    }
    template <class T, class M>
        requires std::is_member_function_pointer_v<M> && std::is_base_of_v<Object, T>
    bool install(T& owner, M method) {
        return install(static_cast<const Object&>(owner), Function(eng::bind(owner, method)));
    }
    // Empties the slot if `owner` holds it; otherwise does nothing.
    void uninstall(const Object& owner) {
        if (m_owner.get() == &owner) reset();
    }
    // Empties the slot whoever holds it (a fresh start in tests, shutdown).
    void reset() {
        m_owner.reset();
        m_fn = nullptr;
    }

    [[nodiscard]] bool installed() const { return heldBy() != nullptr && static_cast<bool>(m_fn); }
    [[nodiscard]] const char* name() const { return m_name; }

    // Calls the holder's function; when nobody holds the slot, nothing runs.
    CallResult call(A... args) const {
        if (!installed()) return CallResult{};
        // A copy: the function may install or uninstall while it runs.
        Function fn = m_fn;
        if constexpr (std::is_void_v<R>) {
            fn(std::forward<A>(args)...);
            return true;
        } else {
            return CallResult{fn(std::forward<A>(args)...)};
        }
    }

private:
    [[nodiscard]] const Object* heldBy() const {
        const Object* o = m_owner.get();
        return o != nullptr && !o->isBeingDestroyed() ? o : nullptr;
    }

    const char* m_name;
    Ref<const Object> m_owner;
    Function m_fn;
};

} // namespace eng
