/*
 * Keeps the mixers, turns group names into a mixer and an index, and steps the registered sources
 * once per Animate phase. A source's m_slot is its index in m_sources. Removal leaves a null in
 * that place, so indices hold during a pass, and animate() closes the gaps afterwards. A mixer
 * change raises the layout version first and then refreshes volumes, so a source that compares
 * versions sees its cached route is old.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace eng {

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

AudioMixer& AudioSystem::createMixer(const std::string& name) {
    if (AudioMixer* m = findMixer(name)) return *m;
    m_mixers.push_back(std::make_unique<AudioMixer>(name));
    AudioMixer& m = *m_mixers.back();
    // Any change may alter a routed source's gain (and a new group may complete a route).
    m.setOnChange([this] {
        ++m_layoutVersion;
        refreshVolumes();
    });
    ++m_layoutVersion;
    refreshVolumes();
    return m;
}

AudioMixer* AudioSystem::findMixer(const std::string& name) const {
    for (const auto& m : m_mixers) {
        if (m->name() == name) return m.get();
    }
    return nullptr;
}

bool AudioSystem::resolveGroup(const std::string& name, AudioMixer*& mixer, int& group) const {
    // "Main/Music" is split at the first slash and looks only in mixer "Main"; a plain "Music"
    // takes the first mixer that has such a group.
    const auto slash = name.find('/');
    if (slash != std::string::npos) {
        AudioMixer* m = findMixer(name.substr(0, slash));
        const int g = m != nullptr ? m->groupIndex(name.substr(slash + 1)) : -1;
        if (g < 0) return false;
        mixer = m;
        group = g;
        return true;
    }
    for (const auto& m : m_mixers) {
        if (const int g = m->groupIndex(name); g >= 0) {
            mixer = m.get();
            group = g;
            return true;
        }
    }
    return false;
}

void AudioSystem::add(AudioSource& source) {
    if (source.m_slot < m_sources.size() && m_sources[source.m_slot] == &source) return;
    source.m_slot = m_sources.size();
    m_sources.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    if (source.m_slot < m_sources.size() && m_sources[source.m_slot] == &source) {
        m_sources[source.m_slot] = nullptr;
        m_holes = true;
    }
    source.m_slot = static_cast<std::size_t>(-1);
}

void AudioSystem::refreshVolumes() {
    for (AudioSource* s : m_sources) {
        if (s != nullptr) s->refreshVolume();
    }
}

void AudioSystem::animate() {
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    const bool stopped = Time::timeScale() == 0.0f;
    // The count is fixed here, so a source added by a step waits for the next pass.
    const std::size_t n = m_sources.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (AudioSource* s = m_sources[i]) s->advance(scaled, real, stopped);
    }
    if (m_holes) {
        std::erase(m_sources, nullptr);
        // Closing the gaps shifts later sources down, so their slots are renumbered for add() and
        // remove().
        for (std::size_t i = 0; i < m_sources.size(); ++i) m_sources[i]->m_slot = i;
        m_holes = false;
    }
}

} // namespace eng
