/*
 * Keeps one shared sound device, created silent on first use and never null, and passes mixer
 * requests to the current engine's AudioSystem.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace eng {

namespace {
std::shared_ptr<IAudioDevice>& slot() {
    static std::shared_ptr<IAudioDevice> d = std::make_shared<NullAudioDevice>();
    return d;
}
} // namespace

void Audio::setDevice(std::shared_ptr<IAudioDevice> device) {
    // Voices already playing hold their own reference to the old device, so it outlives the swap
    // until they stop.
    slot() = device ? std::move(device) : std::make_shared<NullAudioDevice>();
}

const std::shared_ptr<IAudioDevice>& Audio::devicePtr() { return slot(); }

AudioMixer& Audio::createMixer(const std::string& name) { return Engine::current().system<AudioSystem>().createMixer(name); }

AudioMixer* Audio::findMixer(const std::string& name) {
    if (!Engine::exists()) return nullptr;
    auto* s = Engine::current().findSystem<AudioSystem>();
    return s != nullptr ? s->findMixer(name) : nullptr;
}

} // namespace eng
