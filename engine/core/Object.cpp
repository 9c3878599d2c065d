/*
 * Gives each new Object its own life token, with ids counting up from 1.
 */
#include "engine/core/Object.h"

namespace eng {

namespace {
uint64_t nextId() {
    static uint64_t counter = 0;
    return ++counter;
}
} // namespace

Object::Object() : m_life(std::make_shared<LifeToken>()) { m_life->id = nextId(); }

} // namespace eng
