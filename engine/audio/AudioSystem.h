#pragma once
// Owns the engine's mixers and runs the clocks of the enabled audio sources
// in the Animate phase.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class AudioMixer;
class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    void animate() override;

    AudioMixer& createMixer(const std::string& name);
    [[nodiscard]] AudioMixer* findMixer(const std::string& name) const;
    // "Group" (the first mixer that has one of that name) or "Mixer/Group".
    [[nodiscard]] bool resolveGroup(const std::string& name, AudioMixer*& mixer, int& group) const;
    // Changes whenever a mixer or a group is added: sources re-route then.
    [[nodiscard]] uint64_t layoutVersion() const { return m_layoutVersion; }

    void add(AudioSource& source);
    void remove(AudioSource& source);
    // Re-applies every playing voice's volume (after a mixer change).
    void refreshVolumes();

private:
    std::vector<std::unique_ptr<AudioMixer>> m_mixers;
    std::vector<AudioSource*> m_sources; // holes (nullptr) until the end of a pass
    bool m_holes = false;
    uint64_t m_layoutVersion = 1;
};

} // namespace eng
