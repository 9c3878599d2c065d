#pragma once
// Waiting routines as C++20 coroutines.
//
//   eng::Routine Door::open() {
//       animator.play("Open");
//       co_await eng::WaitForSeconds{0.5f};   // scaled game time
//       co_await eng::WaitUntil{[this] { return m_ready; }};
//       co_await closeLater();                // a nested routine runs to its end
//   }
//   startCoroutine(open());
//
// A routine belongs to the component that started it: it is cancelled (its frame
// destroyed, never resumed) when that component is destroyed or its object is
// deactivated, so it can never run on a dead `this`.
#include <coroutine>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { NextFrame, Seconds, RealSeconds, EndOfFrame, Until, While };

struct WaitSpec final {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0; // target time for Seconds / RealSeconds
    std::function<bool()> pred;
};

class Routine final {
public:
    struct promise_type {
        WaitSpec wait;
        std::coroutine_handle<promise_type> child;
        bool failed = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    [[nodiscard]] Handle release() { return std::exchange(m_handle, {}); }
    [[nodiscard]] bool valid() const { return static_cast<bool>(m_handle); }

    // co_await on a Routine runs it as a nested step of the awaiting routine.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

    // Drives one routine (and its nested children): resumes it when its wait is
    // over. Returns true when it has finished. `endOfFrame` selects the
    // end-of-frame resumption point.
    static bool step(Handle h, bool endOfFrame);

private:
    Handle m_handle;
};

namespace detail {
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(spec); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes on the first frame at which at least `seconds` of game time have passed.
struct WaitForSeconds final {
    float seconds = 0.0f;
    detail::WaitAwaiter operator co_await() const;
};
// The same on unscaled real time (runs while the time scale is 0).
struct WaitForSecondsRealtime final {
    float seconds = 0.0f;
    detail::WaitAwaiter operator co_await() const;
};
// Resumes after this frame's late updates.
struct WaitForEndOfFrame final {
    detail::WaitAwaiter operator co_await() const { return {WaitSpec{WaitKind::EndOfFrame, 0.0, {}}}; }
};
// Resumes on the next frame.
struct NextFrame final {
    detail::WaitAwaiter operator co_await() const { return {WaitSpec{WaitKind::NextFrame, 0.0, {}}}; }
};
struct WaitUntil final {
    std::function<bool()> pred;
    detail::WaitAwaiter operator co_await() const { return {WaitSpec{WaitKind::Until, 0.0, pred}}; }
};
struct WaitWhile final {
    std::function<bool()> pred;
    detail::WaitAwaiter operator co_await() const { return {WaitSpec{WaitKind::While, 0.0, pred}}; }
};

} // namespace eng
