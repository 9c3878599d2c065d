#pragma once
// The pose parameters of a shop figure or board: the named bools, ints,
// floats and triggers the round sets, and the state played directly. The
// drawn figures read them every frame to move their parts; timings of the
// round never depend on them.
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace game {

class Market_Pose final : public eng::Component {
public:
    void SetBool(const std::string& name, bool v) { m_bools[name] = v; }
    [[nodiscard]] bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { m_ints[name] = v; }
    [[nodiscard]] int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { m_floats[name] = v; }
    [[nodiscard]] float GetFloat(const std::string& name, float fallback = 0.0f) const;
    // A trigger stays "recent" for the figure to react to; SinceTrigger answers
    // the seconds since it last fired (a large number when never).
    void SetTrigger(const std::string& name);
    [[nodiscard]] float SinceTrigger(const std::string& name) const;
    [[nodiscard]] int TriggerCount(const std::string& name) const;
    // Plays a state from its start.
    void Play(const std::string& state);
    [[nodiscard]] const std::string& State() const { return m_state; }
    [[nodiscard]] float StateTime() const { return m_stateTime; }

    void update() override;

private:
    std::map<std::string, bool> m_bools;
    std::map<std::string, int> m_ints;
    std::map<std::string, float> m_floats;
    std::map<std::string, float> m_triggerAge;
    std::map<std::string, int> m_triggerCount;
    std::string m_state;
    float m_stateTime = 0.0f;
};

} // namespace game
