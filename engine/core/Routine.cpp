/*
 * Turns each co_await into a WaitSpec kept in the routine's promise, which step() tests on later
 * calls and resumes once it is over. Nested routines form a chain through promise.child, and
 * step() drives the innermost one first.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    Log::error("a routine ended with an exception and was stopped");
}

detail::WaitAwaiter WaitForSeconds::operator co_await() const {
    return {WaitSpec{WaitKind::Seconds, Time::timeAsDouble() + static_cast<double>(seconds), {}}};
}

detail::WaitAwaiter WaitForSecondsRealtime::operator co_await() const {
    return {WaitSpec{WaitKind::RealSeconds, Time::realtimeAsDouble() + static_cast<double>(seconds), {}}};
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    // The nested routine starts at once, as a routine started on its own does.
    child.resume();
    if (child.done()) {
        child.destroy();
        child = {};
        // False resumes the parent immediately, so a child that never waits costs no frame.
        return false;
    }
    // The parent's promise now owns the child and destroys it if the parent is cancelled.
    parent.promise().child = child;
    child = {};
    return true;
}

namespace {
bool waitOver(const WaitSpec& w, bool endOfFrame) {
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
    case WaitKind::NextFrame: return true;
    // The small tolerance absorbs rounding in the summed clock.
    case WaitKind::Seconds: return Time::timeAsDouble() >= w.until - 1e-9;
    case WaitKind::RealSeconds: return Time::realtimeAsDouble() >= w.until - 1e-9;
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Until: return !w.pred || w.pred();
    case WaitKind::While: return !w.pred || !w.pred();
    }
    return true;
}
} // namespace

bool Routine::step(Handle h, bool endOfFrame) {
    if (!h || h.done()) return true;
    auto& p = h.promise();
    if (p.child) {
        if (!step(p.child, endOfFrame)) return false;
        p.child.destroy();
        p.child = {};
    } else if (!waitOver(p.wait, endOfFrame)) {
        return false;
    }
    // Cleared before resuming, because the resumed body may store its next wait here.
    p.wait = WaitSpec{};
    h.resume();
    return h.done();
}

} // namespace eng
