#pragma once
// The sound device registry and shortcuts to the current engine's mixers.
//
// The executable installs its device (SDL_mixer) at start-up; until then, and
// headless, the silent NullAudioDevice plays. Sources keep their own clocks, so
// game logic behaves the same with either.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace eng {

class AudioMixer;

class Audio final {
public:
    // Null puts the silent device back.
    static void setDevice(std::shared_ptr<IAudioDevice> device);
    [[nodiscard]] static IAudioDevice& device() { return *devicePtr(); }
    [[nodiscard]] static const std::shared_ptr<IAudioDevice>& devicePtr();

    // A new mixer in the current engine (it lives as long as the engine);
    // a name in use answers the existing mixer.
    static AudioMixer& createMixer(const std::string& name);
    [[nodiscard]] static AudioMixer* findMixer(const std::string& name);
};

} // namespace eng
