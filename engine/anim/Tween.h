#pragma once
// Tweens: move, rotate, scale, fade or drive any float over a time.
//
//   eng::Tween::moveLocal(coin, {0, 2, 0}, 0.4f).setEase(eng::Ease::OutBack).onComplete([this] { Land(); });
//   eng::Tween::fade(image, 0.0f, 0.3f).setIgnoreTimeScale();           // runs while the game is paused
//   eng::Tween::scale(button, {1.1f, 1.1f, 1}, 0.5f).setPingPong();     // forever, there and back
//   eng::Tween::tweenFloat(*this, 0, 1, 0.25f, [g = group](float a) { g->setAlpha(a); });
//
// Tweens run in the Animate phase on the game clock (they stand still at time
// scale 0) unless setIgnoreTimeScale(). A tween created during a frame takes
// its first step on the next frame, so one of `d` seconds ends exactly `d`
// seconds of its clock after it was made; its start value is read when it
// starts (after its delay) unless setFrom() gives one.
//
// Ownership: a tween belongs to its target (the object moved, the Graphic
// faded) and, for tweenFloat, to the owner given; setOwner() adds an owner
// (say, the component that asked for it). The tween is cancelled, silently,
// once any of them is destroyed or marked for destruction: no callback or
// setter ever runs for a dead object. Tweens keep running while their objects
// are inactive. Cancelling or killing never calls the completion callback.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

namespace eng {

class Object;
class GameObject;
class Graphic;
class TweenSystem;

enum class TweenLoop {
    Restart,  // every play runs from the start value to the end value
    PingPong, // plays alternate direction: 2 plays go there and back
};

// A weak handle: every call is harmless once the tween has finished or was killed.
class TweenHandle final {
public:
    TweenHandle() = default;

    // True until the tween completes or is killed (paused and delayed tweens are active).
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] bool isPaused() const;
    void pause();
    void resume();
    // Stops the tween where it is; its completion callback does not run.
    void kill();

    // Settings, meant to be chained right after the tween is made.
    TweenHandle& setEase(Ease ease);
    TweenHandle& setDelay(float seconds);
    // `plays` plays of the duration (-1: forever); the completion callback runs after the last.
    TweenHandle& setLoops(int plays, TweenLoop type = TweenLoop::Restart);
    TweenHandle& setPingPong(int plays = -1) { return setLoops(plays, TweenLoop::PingPong); }
    TweenHandle& setIgnoreTimeScale(bool ignore = true);
    TweenHandle& setOwner(const Object& owner);
    TweenHandle& setFrom(Vec3 from);
    TweenHandle& setFrom(float from);
    TweenHandle& setFrom(Color from);
    TweenHandle& onComplete(std::function<void()> fn);

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenSystem;
    TweenHandle(uint64_t system, uint32_t slot, uint32_t generation) : m_system(system), m_slot(slot), m_generation(generation) {}
    uint64_t m_system = 0;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

class Tween final {
public:
    // World position of the object.
    static TweenHandle move(GameObject& target, Vec3 to, float duration);
    static TweenHandle moveLocal(GameObject& target, Vec3 to, float duration);
    // The local z angle, in degrees (no wrapping: 0 to 720 turns twice).
    static TweenHandle rotateZ(GameObject& target, float toDegrees, float duration);
    static TweenHandle scale(GameObject& target, Vec3 to, float duration);
    // The Graphic's alpha, or its whole colour.
    static TweenHandle fade(Graphic& target, float toAlpha, float duration);
    static TweenHandle color(Graphic& target, Color to, float duration);
    // Calls `setter` with values from `from` to `to` (a canvas group's alpha, a volume...).
    static TweenHandle tweenFloat(const Object& owner, float from, float to, float duration, std::function<void(float)> setter);

    // Kills every tween whose target or owner is `object` (no callbacks run).
    static void cancel(const Object& object);
    [[nodiscard]] static bool isTweening(const Object& object);
    [[nodiscard]] static std::size_t activeCount();
};

} // namespace eng
