#pragma once
// Runs every enabled Animator once per frame in the Animate phase.
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Animator;

class AnimationSystem final : public EngineSystem {
public:
    void animate() override;

    void add(Animator& animator);
    void remove(Animator& animator);
    [[nodiscard]] std::size_t count() const { return m_count; }

private:
    // Removal leaves a hole (nullptr) so that an animator switched off by an
    // event in the middle of the pass never shifts the list under the loop.
    std::vector<Animator*> m_list;
    std::size_t m_count = 0;
    bool m_holes = false;
};

} // namespace eng
