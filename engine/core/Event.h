#pragma once
// Multicast events.
//
// Listeners are called in the order they subscribed. Raising iterates a snapshot:
// a listener added during a raise is first called on the next raise, one removed
// during a raise is not called after its removal. A subscription ends when its
// RAII token dies, when it is unsubscribed by id, or when its owner Object dies.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void remove(uint64_t id) = 0;
};
} // namespace detail

// Ends its subscription when destroyed (or on reset()). Move-only.
class Subscription final {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id) : m_state(std::move(state)), m_id(id) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&& o) noexcept : m_state(std::move(o.m_state)), m_id(o.m_id) { o.m_id = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            m_state = std::move(o.m_state);
            m_id = o.m_id;
            o.m_id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset() {
        if (m_id != 0) {
            if (auto s = m_state.lock()) s->remove(m_id);
        }
        m_id = 0;
        m_state.reset();
    }
    [[nodiscard]] bool active() const { return m_id != 0 && !m_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> m_state;
    uint64_t m_id = 0;
};

using SubscriptionId = uint64_t;

template <class... Args>
class Event final {
public:
    using Fn = std::function<void(Args...)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription subscribe(Fn fn) {
        uint64_t id = m_state->add(std::move(fn), {}, false);
        return Subscription(m_state, id);
    }

    // Lives as long as `owner` does (or until unsubscribe(id)).
    SubscriptionId subscribe(const Object& owner, Fn fn) { return m_state->add(std::move(fn), owner.lifeToken(), true); }

    void unsubscribe(SubscriptionId id) { m_state->remove(id); }
    // Removes every subscription owned by `owner`.
    void unsubscribeAll(const Object& owner) {
        for (auto& s : m_state->slots) {
            if (s.hasOwner) {
                auto t = s.owner.lock();
                if (!t || t->id == owner.instanceId()) s.removed = true;
            }
        }
        m_state->compact();
    }

    [[nodiscard]] bool hasSubscribers() const {
        for (const auto& s : m_state->slots) {
            if (s.live()) return true;
        }
        return false;
    }

    void invoke(Args... args) {
        // Keep the state alive even if the event's holder dies inside a callback.
        std::shared_ptr<State> keep = m_state;
        if (keep->slots.empty()) return;
        std::vector<std::pair<uint64_t, std::shared_ptr<Fn>>> snapshot;
        snapshot.reserve(keep->slots.size());
        for (const auto& s : keep->slots) {
            if (s.live()) snapshot.emplace_back(s.id, s.fn);
        }
        ++keep->raising;
        for (auto& [id, fn] : snapshot) {
            if (!keep->isLive(id)) continue;
            (*fn)(args...);
        }
        --keep->raising;
        keep->compact();
    }
    void operator()(Args... args) { invoke(args...); }

private:
    struct Slot {
        uint64_t id = 0;
        std::shared_ptr<Fn> fn;
        std::weak_ptr<LifeToken> owner;
        bool hasOwner = false;
        bool removed = false;
        [[nodiscard]] bool live() const { return !removed && (!hasOwner || !owner.expired()); }
    };
    struct State final : detail::EventStateBase {
        std::vector<Slot> slots;
        uint64_t nextId = 1;
        int raising = 0;
        uint64_t add(Fn fn, std::weak_ptr<LifeToken> owner, bool hasOwner) {
            Slot s;
            s.id = nextId++;
            s.fn = std::make_shared<Fn>(std::move(fn));
            s.owner = std::move(owner);
            s.hasOwner = hasOwner;
            slots.push_back(std::move(s));
            return slots.back().id;
        }
        void remove(uint64_t id) override {
            for (auto& s : slots) {
                if (s.id == id) s.removed = true;
            }
            compact();
        }
        [[nodiscard]] bool isLive(uint64_t id) const {
            for (const auto& s : slots) {
                if (s.id == id) return s.live();
            }
            return false;
        }
        void compact() {
            if (raising > 0) return;
            std::erase_if(slots, [](const Slot& s) { return !s.live(); });
        }
    };
    std::shared_ptr<State> m_state;
};

} // namespace eng
