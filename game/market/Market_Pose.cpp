/*
 * Stores pose values by name and keeps time for the triggers and the played state. Setters write
 * into the maps, update ages the clocks once per call, and the getters answer a default for a name
 * not set yet, without adding it to the map.
 */
#include "game/market/Market_Pose.h"

#include "engine/core/Time.h"

namespace game {

bool Market_Pose::GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

int Market_Pose::GetInteger(const std::string& name) const {
    auto it = m_ints.find(name);
    return it != m_ints.end() ? it->second : 0;
}

float Market_Pose::GetFloat(const std::string& name, float fallback) const {
    auto it = m_floats.find(name);
    return it != m_floats.end() ? it->second : fallback;
}

// Firing again restarts the age at 0 while the count keeps growing, so a reader can notice two
// firings that fall close together.
void Market_Pose::SetTrigger(const std::string& name) {
    m_triggerAge[name] = 0.0f;
    ++m_triggerCount[name];
}

float Market_Pose::SinceTrigger(const std::string& name) const {
    auto it = m_triggerAge.find(name);
    return it != m_triggerAge.end() ? it->second : 1.0e6f;
}

int Market_Pose::TriggerCount(const std::string& name) const {
    auto it = m_triggerCount.find(name);
    return it != m_triggerCount.end() ? it->second : 0;
}

void Market_Pose::Play(const std::string& state) {
    m_state = state;
    m_stateTime = 0.0f;
}

void Market_Pose::update() {
    const float dt = eng::Time::deltaTime();
    m_stateTime += dt;
    for (auto& [name, age] : m_triggerAge) age += dt;
}

} // namespace game
