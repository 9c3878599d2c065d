/*
 * Records sound requests in memory, so tests can read what the engine asked for without any audio
 * output. Each play() appends a Voice and returns its index as the id, and later calls with that
 * id change the entry in place. DeviceScope makes one such device current for as long as it lives.
 */
#pragma once
// A device that records what the engine asks of it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace audiotest {

class FakeAudioDevice final : public eng::IAudioDevice {
public:
    struct Voice {
        std::string clip;
        float volume = 0.0f;
        float pitch = 0.0f;
        bool loop = false;
        bool playing = true;
        bool paused = false;
    };

    std::map<std::string, double> lengths; // files it can "read"
    std::vector<Voice> voices;             // VoiceId = index
    int volumeCalls = 0;

    double clipLength(const std::string& clip) override {
        auto it = lengths.find(clip);
        // A file not in the table reports -1 instead of a length.
        return it == lengths.end() ? -1.0 : it->second;
    }
    eng::VoiceId play(const std::string& clip, float volume, float pitch, bool loop) override {
        voices.push_back(Voice{clip, volume, pitch, loop, true, false});
        return static_cast<eng::VoiceId>(voices.size() - 1);
    }
    // The entry stays in the list, so later ids keep their index. No voice ends by itself here;
    // playing turns false only through this call.
    void stop(eng::VoiceId v) override { at(v).playing = false; }
    void setVolume(eng::VoiceId v, float volume) override {
        at(v).volume = volume;
        ++volumeCalls;
    }
    bool isPlaying(eng::VoiceId v) override { return at(v).playing; }
    void setPaused(eng::VoiceId v, bool paused) override { at(v).paused = paused; }

    Voice& at(eng::VoiceId v) { return voices.at(static_cast<std::size_t>(v)); }
    // Needs at least one play() before it, and the reference lasts only until the next one.
    Voice& last() { return voices.back(); }
};

// Installs a fake device for the scope of a test, then the silent one again.
struct DeviceScope {
    std::shared_ptr<FakeAudioDevice> device = std::make_shared<FakeAudioDevice>();
    DeviceScope() { eng::Audio::setDevice(device); }
    ~DeviceScope() { eng::Audio::setDevice(nullptr); }
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;
};

} // namespace audiotest
