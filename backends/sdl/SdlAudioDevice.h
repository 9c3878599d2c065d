#pragma once
// eng::IAudioDevice on SDL_mixer. Clips are files below the content root
// (".wav" then ".ogg" is tried for a path without an extension), loaded once.
// When no sound device can be opened (a machine without a sound card, a CI
// runner) the failure is logged once and the device behaves exactly like
// eng::NullAudioDevice: start-up never fails because of sound.
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/SdlHandles.h"
#include "engine/audio/AudioDevice.h"

namespace sdl {

class SdlAudioDevice final : public eng::IAudioDevice {
public:
    static constexpr int kVoices = 32;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    [[nodiscard]] bool isOpen() const { return m_open; }

    [[nodiscard]] double clipLength(const std::string& clip) override;
    // Pitch is not applied: SDL_mixer plays chunks at their own rate.
    [[nodiscard]] eng::VoiceId play(const std::string& clip, float volume, float pitch, bool loop) override;
    void stop(eng::VoiceId voice) override;
    void setVolume(eng::VoiceId voice, float volume) override;
    [[nodiscard]] bool isPlaying(eng::VoiceId voice) override;

private:
    [[nodiscard]] Mix_Chunk* chunk(const std::string& clip);
    [[nodiscard]] int channelOf(eng::VoiceId voice) const;

    bool m_open = false;
    bool m_audioSubsystem = false;
    int m_frequency = 0;
    Uint16 m_format = 0;
    int m_channels = 0;
    std::unordered_map<std::string, Ptr<Mix_Chunk>> m_chunks; // null: failed, already logged
    std::vector<eng::VoiceId> m_voiceOnChannel;
    eng::VoiceId m_nextVoice = 1;
};

} // namespace sdl
