/*
 * Keeps the list of enabled animators and advances them in order. Each animator remembers its
 * slot, so removal needs no search, and gaps are closed after the pass.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace eng {

void AnimationSystem::add(Animator& animator) {
    // The pointer is compared too, as a slot number alone may be out of date.
    if (animator.m_slot < m_list.size() && m_list[animator.m_slot] == &animator) return;
    animator.m_slot = m_list.size();
    m_list.push_back(&animator);
    ++m_count;
}

void AnimationSystem::remove(Animator& animator) {
    if (animator.m_slot < m_list.size() && m_list[animator.m_slot] == &animator) {
        m_list[animator.m_slot] = nullptr;
        m_holes = true;
        --m_count;
    }
    // The largest index fails the range check in add() and remove().
    animator.m_slot = static_cast<std::size_t>(-1);
}

void AnimationSystem::animate() {
    // Animators enabled during the pass join on the next frame.
    const std::size_t n = m_list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = m_list[i];
        if (a != nullptr && a->isActiveAndEnabled()) a->advance();
    }
    if (m_holes) {
        std::erase(m_list, nullptr);
        // Closing gaps moves entries, so their slots are renumbered.
        for (std::size_t i = 0; i < m_list.size(); ++i) m_list[i]->m_slot = i;
        m_holes = false;
    }
}

} // namespace eng
