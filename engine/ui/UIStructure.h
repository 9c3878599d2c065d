#pragma once
// Change counters the UI systems use to keep their per-object caches honest
// without re-scanning every object's components each frame.
//
// `structure` moves whenever a UI component is created or destroyed (so a
// cached pointer can never outlive its component); `state` moves whenever
// something that changes a button's look changes (interactable flags, canvas
// groups). Both only ever grow.
#include <cstdint>

namespace eng {

class UIStructure final {
public:
    static void structureChanged() { ++s_structure; }
    static void stateChanged() { ++s_state; }
    [[nodiscard]] static uint64_t structure() { return s_structure; }
    [[nodiscard]] static uint64_t state() { return s_state; }

private:
    static inline uint64_t s_structure = 1;
    static inline uint64_t s_state = 1;
};

} // namespace eng
