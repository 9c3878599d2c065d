/*
 * Stores mixer groups in a flat list where each group names its parent by index, and turns their
 * decibel levels into a linear gain. Groups are only ever appended, so the indices kept by
 * children and exposed parameters stay valid. Level and tree changes end in changed(), which tells
 * the listener.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

// The root is at index 0, and its parent of -1 ends the walk in effectiveGain().
AudioMixer::AudioMixer(std::string name) : m_name(std::move(name)) { m_groups.push_back(Group{kMaster, -1, 0.0f}); }

int AudioMixer::groupIndex(const std::string& group) const {
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].name == group) return static_cast<int>(i);
    }
    return -1;
}

bool AudioMixer::addGroup(const std::string& group, const std::string& parent) {
    if (group.empty() || groupIndex(group) >= 0) {
        Log::error("mixer '" + m_name + "': group '" + group + "' " + (group.empty() ? "needs a name" : "exists already"));
        return false;
    }
    // The parent must exist already, so its index is lower than the child's and the tree cannot
    // contain a cycle.
    const int p = groupIndex(parent);
    if (p < 0) {
        Log::error("mixer '" + m_name + "': group '" + group + "': there is no parent group '" + parent + "'");
        return false;
    }
    m_groups.push_back(Group{group, p, 0.0f});
    changed();
    return true;
}

bool AudioMixer::exposeVolume(const std::string& parameter, const std::string& group) {
    const int g = groupIndex(group);
    const bool used = std::any_of(m_exposed.begin(), m_exposed.end(), [&](const Exposed& e) { return e.parameter == parameter; });
    if (g < 0 || used || parameter.empty()) {
        Log::error("mixer '" + m_name + "': cannot expose '" + parameter + "': " +
                   (g < 0 ? "there is no group '" + group + "'" : parameter.empty() ? std::string("it needs a name") : std::string("the name is in use")));
        return false;
    }
    // No change is announced, since exposing a name alters no level.
    m_exposed.push_back(Exposed{parameter, g});
    return true;
}

namespace {
bool clampDb(const std::string& mixer, const std::string& what, float& dB) {
    // NaN is refused before the clamp, which would let it through unchanged.
    if (std::isnan(dB)) {
        Log::error("mixer '" + mixer + "': '" + what + "' set to a value that is not a number; ignored");
        return false;
    }
    dB = std::clamp(dB, AudioMixer::kSilentDb, AudioMixer::kMaxDb);
    return true;
}
} // namespace

bool AudioMixer::SetFloat(const std::string& parameter, float dB) {
    auto it = std::find_if(m_exposed.begin(), m_exposed.end(), [&](const Exposed& e) { return e.parameter == parameter; });
    if (it == m_exposed.end()) {
        Log::error("mixer '" + m_name + "': SetFloat: there is no exposed parameter '" + parameter + "'");
        return false;
    }
    if (!clampDb(m_name, parameter, dB)) return false;
    Group& g = m_groups[static_cast<std::size_t>(it->group)];
    // Setting the level it already has does not notify the listener.
    if (g.dB == dB) return true;
    g.dB = dB;
    changed();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& dB) const {
    auto it = std::find_if(m_exposed.begin(), m_exposed.end(), [&](const Exposed& e) { return e.parameter == parameter; });
    if (it == m_exposed.end()) return false;
    dB = m_groups[static_cast<std::size_t>(it->group)].dB;
    return true;
}

bool AudioMixer::setGroupVolume(const std::string& group, float dB) {
    const int g = groupIndex(group);
    if (g < 0) {
        Log::error("mixer '" + m_name + "': there is no group '" + group + "'");
        return false;
    }
    if (!clampDb(m_name, group, dB)) return false;
    m_groups[static_cast<std::size_t>(g)].dB = dB;
    changed();
    return true;
}

float AudioMixer::effectiveGain(int groupIndex) const {
    float gain = 1.0f;
    // Multiplying gains equals adding decibels: a group at -20 dB under a Master at -20 dB gives
    // 0.1 * 0.1 = 0.01.
    for (int g = groupIndex; g >= 0 && g < static_cast<int>(m_groups.size()); g = m_groups[static_cast<std::size_t>(g)].parent)
        gain *= dbToLinear(m_groups[static_cast<std::size_t>(g)].dB);
    return gain;
}

float AudioMixer::dbToLinear(float dB) {
    // Silence is exactly 0, where the formula would still give 0.0001 at -80 dB. The negated test
    // sends NaN here too.
    if (!(dB > kSilentDb)) return 0.0f;
    return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

float AudioMixer::linearToDb(float linear) {
    // Zero, negative and NaN input has no usable logarithm and counts as silence. Otherwise 0.5
    // gives about -6 dB, and 100 would give 40 but is limited to 20.
    if (!(linear > 0.0f)) return kSilentDb;
    return std::clamp(20.0f * std::log10(linear), kSilentDb, kMaxDb);
}

} // namespace eng
