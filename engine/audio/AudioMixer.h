#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels,
// and exposed parameters that name a group's volume (a group "Music" with an
// exposed parameter "Music", say).
//
// Levels are in dB: 0 is full volume, -80 is silence, and up to +20 boosts.
// A source routed to a group is scaled by the linear gain of the group and of
// every group above it: gain = 10^(dB/20), and -80 dB (or less) gives 0.
//
// Mixers are made by Audio::createMixer and live as long as the engine; every
// change is applied at once to the sounds playing through them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class AudioMixer final : public Object {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    static constexpr const char* kMaster = "Master";

    explicit AudioMixer(std::string name);

    [[nodiscard]] const std::string& name() const { return m_name; }

    // A new group below `parent`; false (logged) for a used name or an unknown parent.
    bool addGroup(const std::string& group, const std::string& parent = kMaster);
    // Exposes the group's volume under `parameter`; false (logged) for an unknown group or a used name.
    bool exposeVolume(const std::string& parameter, const std::string& group);

    // Sets an exposed parameter, clamped to -80..+20 dB. False (logged) for an
    // unknown name or a value that is not a number.
    bool SetFloat(const std::string& parameter, float dB);
    // The exposed parameter's value in dB; false (and `dB` untouched) for an unknown name.
    bool GetFloat(const std::string& parameter, float& dB) const;
    // Sets a group's own volume directly (clamped like SetFloat); false (logged) for an unknown group.
    bool setGroupVolume(const std::string& group, float dB);

    [[nodiscard]] int groupIndex(const std::string& group) const;
    [[nodiscard]] const std::string& groupName(int index) const { return m_groups.at(static_cast<std::size_t>(index)).name; }
    [[nodiscard]] std::size_t groupCount() const { return m_groups.size(); }
    // Linear gain of the group times that of all groups above it.
    [[nodiscard]] float effectiveGain(int groupIndex) const;

    [[nodiscard]] static float dbToLinear(float dB);
    [[nodiscard]] static float linearToDb(float linear);

    // Called after every change of a level or of the group tree (by the audio system).
    void setOnChange(std::function<void()> fn) { m_onChange = std::move(fn); }

private:
    struct Group {
        std::string name;
        int parent = -1;
        float dB = 0.0f;
    };
    struct Exposed {
        std::string parameter;
        int group = 0;
    };
    void changed() {
        if (m_onChange) m_onChange();
    }

    std::string m_name;
    std::vector<Group> m_groups;
    std::vector<Exposed> m_exposed;
    std::function<void()> m_onChange;
};

} // namespace eng
