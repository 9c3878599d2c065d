/*
 * A chainable front for TweenSystem, which holds the tweens themselves. The makers create an entry
 * there and return a handle, and each later call on the handle looks the entry up again, so no
 * pointer to it is kept between calls. Makers go through sys() and need a current engine; handle
 * methods and queries go through existing() and do nothing, or report nothing active, when the
 * engine, the system or the tween is gone.
 */
#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphic.h"

namespace eng {

namespace {
TweenSystem& sys() { return Engine::current().system<TweenSystem>(); }

// Engine::exists() is tested first so that handles kept past the engine's end can still be called.
TweenSystem* existing() { return Engine::exists() ? Engine::current().findSystem<TweenSystem>() : nullptr; }

std::array<float, 4> v4(Vec3 v) { return {v.x, v.y, v.z, 0.0f}; }
} // namespace

// ---------------------------------------------------------------- handle

bool TweenHandle::isActive() const {
    TweenSystem* s = existing();
    return s != nullptr && s->find(*this) != nullptr;
}

bool TweenHandle::isPaused() const {
    TweenSystem* s = existing();
    const auto* d = s != nullptr ? s->find(*this) : nullptr;
    return d != nullptr && d->paused;
}

void TweenHandle::pause() {
    if (TweenSystem* s = existing()) {
        if (auto* d = s->find(*this)) d->paused = true;
    }
}

void TweenHandle::resume() {
    if (TweenSystem* s = existing()) {
        if (auto* d = s->find(*this)) d->paused = false;
    }
}

void TweenHandle::kill() {
    if (TweenSystem* s = existing()) s->kill(*this);
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (TweenSystem* s = existing()) {
        if (auto* d = s->find(*this)) d->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (TweenSystem* s = existing()) {
        // Ignored once the tween has started, as the delay comes before the start value is read.
        // Negative, NaN and infinite delays become 0; an infinite one would never run out.
        if (auto* d = s->find(*this); d != nullptr && !d->started) d->delayLeft = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

TweenHandle& TweenHandle::setLoops(int plays, TweenLoop type) {
    if (TweenSystem* s = existing()) {
        if (auto* d = s->find(*this)) {
            // Any negative count means forever and is stored as -1, and 0 is raised to a single
            // play: -5 gives -1, 0 gives 1, 3 stays 3.
            d->plays = plays < 0 ? -1 : (plays == 0 ? 1 : plays);
            d->loop = type;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::setIgnoreTimeScale(bool ignore) {
    if (TweenSystem* s = existing()) {
        if (auto* d = s->find(*this)) d->realtime = ignore;
    }
    return *this;
}

TweenHandle& TweenHandle::setOwner(const Object& owner) {
    // Adds to the owners the tween already has, so repeated calls tie it to several objects.
    if (TweenSystem* s = existing()) s->addOwner(*this, owner);
    return *this;
}

TweenHandle& TweenHandle::setFrom(Vec3 from) {
    if (TweenSystem* s = existing()) {
        if (auto* d = s->find(*this)) {
            d->from = v4(from);
            // Marks the start value as given. Zeros in `from` could not show this, since 0 is a
            // valid start.
            d->hasFrom = true;
        }
    }
    return *this;
}

// Single-number tweens keep their value in the first component, as rotateZ(), fade() and
// tweenFloat() do for their end value.
TweenHandle& TweenHandle::setFrom(float from) { return setFrom(Vec3(from, 0.0f, 0.0f)); }

TweenHandle& TweenHandle::setFrom(Color from) {
    if (TweenSystem* s = existing()) {
        if (auto* d = s->find(*this)) {
            d->from = {from.r, from.g, from.b, from.a};
            d->hasFrom = true;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (TweenSystem* s = existing()) {
        // Replaces an earlier callback, so one tween has at most one. If the tween is already
        // gone, `fn` is dropped without being called.
        if (auto* d = s->find(*this)) d->onComplete = std::move(fn);
    }
    return *this;
}

// ---------------------------------------------------------------- makers

TweenHandle Tween::move(GameObject& target, Vec3 to, float duration) {
    return sys().create(TweenSystem::Kind::MoveWorld, &target, v4(to), duration);
}

TweenHandle Tween::moveLocal(GameObject& target, Vec3 to, float duration) {
    return sys().create(TweenSystem::Kind::MoveLocal, &target, v4(to), duration);
}

TweenHandle Tween::rotateZ(GameObject& target, float toDegrees, float duration) {
    return sys().create(TweenSystem::Kind::RotateZ, &target, {toDegrees, 0.0f, 0.0f, 0.0f}, duration);
}

TweenHandle Tween::scale(GameObject& target, Vec3 to, float duration) {
    return sys().create(TweenSystem::Kind::Scale, &target, v4(to), duration);
}

TweenHandle Tween::fade(Graphic& target, float toAlpha, float duration) {
    return sys().create(TweenSystem::Kind::Fade, &target, {toAlpha, 0.0f, 0.0f, 0.0f}, duration);
}

TweenHandle Tween::color(Graphic& target, Color to, float duration) {
    return sys().create(TweenSystem::Kind::Color, &target, {to.r, to.g, to.b, to.a}, duration);
}

TweenHandle Tween::tweenFloat(const Object& owner, float from, float to, float duration, std::function<void(float)> setter) {
    TweenSystem& s = sys();
    // There is no target object here, so the owner added next is what ties the tween's life to an
    // object and keeps the setter from running after that object dies.
    TweenHandle h = s.create(TweenSystem::Kind::Float, nullptr, {to, 0.0f, 0.0f, 0.0f}, duration);
    s.addOwner(h, owner);
    if (auto* d = s.find(h)) d->setter = std::make_shared<std::function<void(float)>>(std::move(setter));
    // The start has to be given explicitly, because without a target there is no current value to
    // read when the tween starts.
    h.setFrom(from);
    return h;
}

void Tween::cancel(const Object& object) {
    if (TweenSystem* s = existing()) s->cancel(object);
}

bool Tween::isTweening(const Object& object) {
    TweenSystem* s = existing();
    return s != nullptr && s->isTweening(object);
}

std::size_t Tween::activeCount() {
    TweenSystem* s = existing();
    return s != nullptr ? s->activeCount() : 0;
}

} // namespace eng
