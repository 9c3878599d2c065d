#pragma once
// What the engine's audio asks of a sound backend. The headless device plays
// nothing; the SDL device plays through SDL_mixer. Sources keep their own
// state and timing (engine/audio); the device only makes the sound.
#include <string>

namespace eng {

using VoiceId = int; // a playing sound on the device; -1 none

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // Length in seconds of a clip file (path below the content root), or a
    // negative value when it can't be read.
    [[nodiscard]] virtual double clipLength(const std::string& clip) = 0;
    [[nodiscard]] virtual VoiceId play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    [[nodiscard]] virtual bool isPlaying(VoiceId voice) = 0;
    // Holds or resumes a voice (a paused source, or a game-clock source while the
    // time scale is 0). Devices that cannot pause keep playing.
    virtual void setPaused(VoiceId /*voice*/, bool /*paused*/) {}
};

// Silent: every clip length comes from the caller's metadata.
class NullAudioDevice final : public IAudioDevice {
public:
    double clipLength(const std::string&) override { return -1.0; }
    VoiceId play(const std::string&, float, float, bool) override { return -1; }
    void stop(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    bool isPlaying(VoiceId) override { return false; }
};

} // namespace eng
