#pragma once
// Runs the tweens made through eng::Tween (see Tween.h) in the Animate phase.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace eng {

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    void animate() override;

    enum class Kind { MoveWorld, MoveLocal, RotateZ, Scale, Fade, Color, Float };
    // `target` is the GameObject (move/rotate/scale) or the Graphic (fade/color); null for Float,
    // whose owner comes through addOwner().
    TweenHandle create(Kind kind, Object* target, std::array<float, 4> to, float duration);
    // Cancels the tween when `owner` (or, for a component, its object) is destroyed.
    void addOwner(const TweenHandle& h, const Object& owner);

    [[nodiscard]] std::size_t activeCount() const { return m_active; }
    void cancel(const Object& object);
    [[nodiscard]] bool isTweening(const Object& object) const;

    // Handle plumbing.
    struct Data;
    [[nodiscard]] Data* find(const TweenHandle& h);
    void kill(const TweenHandle& h);

    struct Data {
        uint32_t generation = 0;
        bool live = false;
        Kind kind = Kind::Float;
        Ref<Object> target;
        // The tween dies with any of these: its target, its owners, and the objects of those that are components.
        std::array<Ref<const Object>, 6> guards{};
        std::size_t guardCount = 0;
        std::array<float, 4> from{};
        std::array<float, 4> to{};
        bool hasFrom = false;
        bool started = false;
        bool paused = false;
        bool realtime = false;
        float duration = 0.0f;
        float delayLeft = 0.0f;
        double elapsed = 0.0; // within the current play
        int plays = 1;        // -1: forever
        int playsDone = 0;
        TweenLoop loop = TweenLoop::Restart;
        Ease ease = Ease::Linear;
        long long createdFrame = -1;
        // Shared: a setter that kills its own tween must not be destroyed while it runs.
        std::shared_ptr<std::function<void(float)>> setter;
        std::function<void()> onComplete;
    };

private:
    [[nodiscard]] static bool alive(const Data& d);
    static void guard(Data& d, const Object& o);
    void free(uint32_t slot);
    void finish(uint32_t slot);
    void captureFrom(Data& d);
    // Writes the value at eased progress `p`; false if a setter killed or replaced the tween.
    bool apply(uint32_t slot, float p);
    // Advances one tween by `dt`.
    void step(uint32_t slot, float dt);

    uint64_t m_serial;
    // A deque: tweens made inside callbacks never move the ones being stepped.
    std::deque<Data> m_slots;
    std::vector<uint32_t> m_free;
    std::size_t m_active = 0;
};

} // namespace eng
