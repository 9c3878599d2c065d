/*
 * Advances value animations once per frame and writes the results to transforms, graphics or a
 * setter callback. Tweens live in reusable slots, and a handle matches a slot by system serial,
 * slot index and generation, so a stale handle finds nothing. Each pass of animate() drops tweens
 * whose guarded objects are gone and sends the rest through step(), which handles delay, start
 * capture, play counting and easing. apply() does the writing, and finish() writes the end value,
 * frees the slot and only then runs the completion callback. Callbacks may create or kill tweens
 * in the middle of a pass, so generations are checked again after a setter runs.
 */
#include "engine/anim/TweenSystem.h"

#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphic.h"

namespace eng {

namespace {
uint64_t g_nextSerial = 1;
// Float frame times summed in doubles: an end landing on a frame boundary counts as reached on that frame.
constexpr double kEps = 1e-6;
// A stalled frame must not spin through thousands of plays of a very short loop.
constexpr int kMaxPlaysPerFrame = 64;

bool gone(const Object* o) { return o == nullptr || o->destroyPending(); }
} // namespace

TweenSystem::TweenSystem() : m_serial(g_nextSerial++) {}

void TweenSystem::guard(Data& d, const Object& o) {
    // Duplicates are skipped, so a component and its object, or several components of one object,
    // don't use up the fixed guard array.
    auto add = [&d](const Object& x) {
        for (std::size_t i = 0; i < d.guardCount; ++i) {
            if (d.guards[i].get() == &x) return;
        }
        assert(d.guardCount < d.guards.size() && "too many owners for one tween");
        if (d.guardCount < d.guards.size()) d.guards[d.guardCount++] = Ref<const Object>(&x);
    };
    add(o);
    if (const auto* c = dynamic_cast<const Component*>(&o)) add(c->gameObject());
}

// A tween without guards counts as alive, which is the state of a Float tween until addOwner() is
// called.
bool TweenSystem::alive(const Data& d) {
    for (std::size_t i = 0; i < d.guardCount; ++i) {
        if (gone(d.guards[i].get())) return false;
    }
    return true;
}

TweenHandle TweenSystem::create(Kind kind, Object* target, std::array<float, 4> to, float duration) {
    // The slot freed last is reused first; the slot list grows only when none is free.
    uint32_t slot = 0;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Data& d = m_slots[slot];
    // The generation has to survive the reset below. Starting again at 0 could make handles to
    // earlier tweens in this slot match the new one.
    const uint32_t generation = d.generation;
    d = Data{};
    d.generation = generation;
    d.live = true;
    d.kind = kind;
    d.target = target;
    if (target != nullptr) guard(d, *target);
    d.to = to;
    // A negative, infinite or NaN duration becomes 0, which step() treats as finishing at once
    // after the delay.
    d.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    d.createdFrame = Time::frameCount();
    ++m_active;
    return TweenHandle(m_serial, slot, generation);
}

void TweenSystem::addOwner(const TweenHandle& h, const Object& owner) {
    if (Data* d = find(h)) guard(*d, owner);
}

TweenSystem::Data* TweenSystem::find(const TweenHandle& h) {
    // The serial is compared first because slot and generation numbers of another TweenSystem
    // could coincide with ones here.
    if (h.m_system != m_serial || h.m_slot >= m_slots.size()) return nullptr;
    Data& d = m_slots[h.m_slot];
    return d.live && d.generation == h.m_generation ? &d : nullptr;
}

void TweenSystem::kill(const TweenHandle& h) {
    if (find(h) != nullptr) free(h.m_slot);
}

void TweenSystem::free(uint32_t slot) {
    Data& d = m_slots[slot];
    // Without this check a second call would put the slot on the free list twice, and two tweens
    // would then share it.
    if (!d.live) return;
    d.live = false;
    // From here on find() answers null for the handles given out for this tween.
    ++d.generation;
    d.setter.reset();
    d.onComplete = nullptr;
    d.target.reset();
    for (auto& g : d.guards) g.reset();
    d.guardCount = 0;
    m_free.push_back(slot);
    --m_active;
}

// Frees the tweens guarded by this object without running their completion callbacks. As guard()
// also records a component's GameObject, passing that object cancels the tweens on its guarded
// components too.
void TweenSystem::cancel(const Object& object) {
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        const Data& d = m_slots[i];
        if (!d.live) continue;
        for (std::size_t g = 0; g < d.guardCount; ++g) {
            if (d.guards[g].get() == &object) {
                free(i);
                break;
            }
        }
    }
}

bool TweenSystem::isTweening(const Object& object) const {
    for (const Data& d : m_slots) {
        if (!d.live) continue;
        for (std::size_t g = 0; g < d.guardCount; ++g) {
            if (d.guards[g].get() == &object) return true;
        }
    }
    return false;
}

// Runs when the delay is over, not at creation, so the motion starts from where the target is at
// that moment. A start value already present is kept. The casts rely on create() having been given
// a target that fits the kind.
void TweenSystem::captureFrom(Data& d) {
    if (d.hasFrom) return;
    d.hasFrom = true;
    switch (d.kind) {
    case Kind::MoveWorld:
    case Kind::MoveLocal:
    case Kind::RotateZ:
    case Kind::Scale: {
        const Transform& t = static_cast<GameObject*>(d.target.get())->transform();
        Vec3 v;
        if (d.kind == Kind::MoveWorld) v = t.position();
        else if (d.kind == Kind::MoveLocal) v = t.localPosition();
        else if (d.kind == Kind::Scale) v = t.localScale();
        else v = Vec3(t.localEulerAngles().z, 0.0f, 0.0f);
        d.from = {v.x, v.y, v.z, 0.0f};
        break;
    }
    case Kind::Fade: d.from[0] = static_cast<Graphic*>(d.target.get())->alpha(); break;
    case Kind::Color: {
        const Color c = static_cast<Graphic*>(d.target.get())->color();
        d.from = {c.r, c.g, c.b, c.a};
        break;
    }
    case Kind::Float: break; // always given
    }
}

bool TweenSystem::apply(uint32_t slot, float p) {
    // This reference stays usable after the setter runs, because adding at the end of a deque does
    // not move its elements.
    Data& d = m_slots[slot];
    std::array<float, 4> v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = d.from[i] + (d.to[i] - d.from[i]) * p;
    switch (d.kind) {
    case Kind::MoveWorld: static_cast<GameObject*>(d.target.get())->transform().setPosition({v[0], v[1], v[2]}); break;
    case Kind::MoveLocal: static_cast<GameObject*>(d.target.get())->transform().setLocalPosition({v[0], v[1], v[2]}); break;
    case Kind::Scale: static_cast<GameObject*>(d.target.get())->transform().setLocalScale({v[0], v[1], v[2]}); break;
    case Kind::RotateZ: {
        Transform& t = static_cast<GameObject*>(d.target.get())->transform();
        // Only z is animated; x and y are read again on each write, so changes made to them
        // meanwhile are kept.
        const Vec3 e = t.localEulerAngles();
        t.setLocalEulerAngles({e.x, e.y, v[0]});
        break;
    }
    case Kind::Fade: static_cast<Graphic*>(d.target.get())->setAlpha(v[0]); break;
    case Kind::Color: static_cast<Graphic*>(d.target.get())->setColor(Color(v[0], v[1], v[2], v[3])); break;
    case Kind::Float: {
        const uint32_t generation = d.generation;
        const auto setter = d.setter; // kept alive even if the call kills this tween
        if (setter && *setter) (*setter)(v[0]);
        // The setter may have killed this tween and a new one may already sit in the slot. The
        // generation tells the two apart where the live flag alone would not.
        const Data& after = m_slots[slot];
        return after.live && after.generation == generation;
    }
    }
    return true;
}

void TweenSystem::finish(uint32_t slot) {
    Data& d = m_slots[slot];
    // In the alternating modes odd plays run forward and even plays backward, so a tween with 2
    // plays ends at its start value, and one with 3 at its target.
    const bool forward = d.loop == TweenLoop::Restart || (d.playsDone - 1) % 2 == 0;
    const uint32_t generation = d.generation;
    if (!apply(slot, forward ? 1.0f : 0.0f)) return;
    Data& after = m_slots[slot];
    if (after.generation != generation) return;
    // The setter may have destroyed an owner: such a tween ends without its callback.
    const bool call = alive(after);
    // The callback is moved out and the slot freed first, so it may start a new tween, even in
    // this same slot.
    std::function<void()> fn = std::move(after.onComplete);
    free(slot);
    if (call && fn) fn();
}

void TweenSystem::step(uint32_t slot, float dt) {
    Data& d = m_slots[slot];
    if (d.paused) return;
    double rem = dt;
    if (d.delayLeft > 0.0f) {
        const double left = static_cast<double>(d.delayLeft) - rem;
        if (left > kEps) {
            d.delayLeft = static_cast<float>(left);
            return;
        }
        d.delayLeft = 0.0f;
        // Time beyond the delay counts towards the first play: with 0.02 s left and a step of 0.05
        // s, 0.03 s is passed on.
        rem = left < 0.0 ? -left : 0.0;
    }
    if (!d.started) {
        d.started = true;
        captureFrom(d);
    }
    if (d.duration <= 0.0f) {
        d.playsDone = 1;
        finish(slot);
        return;
    }
    const double duration = d.duration;
    d.elapsed += rem;
    for (int guardPlays = 0; d.elapsed + kEps >= duration; ++guardPlays) {
        ++d.playsDone;
        if (d.plays >= 0 && d.playsDone >= d.plays) {
            finish(slot);
            return;
        }
        // An end accepted slightly early through kEps would leave a tiny negative rest, so it is
        // raised to 0.
        d.elapsed = std::max(0.0, d.elapsed - duration);
        if (guardPlays >= kMaxPlaysPerFrame) {
            // At the cap, fmod drops the whole plays still left in this step without counting them
            // and keeps the position within the play.
            d.elapsed = std::fmod(d.elapsed, duration);
            break;
        }
    }
    // playsDone counts completed plays, so an odd number means a backward play is running. With
    // duration 0.5 and elapsed 0.55, one play is done, 0.05 remains, and p becomes 1 - 0.1 = 0.9.
    const bool forward = d.loop == TweenLoop::Restart || d.playsDone % 2 == 0;
    float p = static_cast<float>(d.elapsed / duration);
    if (!forward) p = 1.0f - p;
    // The result can be ignored because nothing touches the tween after this write.
    apply(slot, applyEase(d.ease, p));
}

void TweenSystem::animate() {
    const long long frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // Tweens made during the pass in new slots wait for the next frame.
    const std::size_t n = m_slots.size();
    for (uint32_t i = 0; i < n; ++i) {
        Data& d = m_slots[i];
        if (!d.live) continue;
        if (!alive(d)) {
            free(i);
            continue;
        }
        // A tween made this frame starts (reads and writes its start value) but does not advance yet.
        const float dt = d.createdFrame == frame ? 0.0f : (d.realtime ? real : scaled);
        step(i, dt);
    }
}

} // namespace eng
