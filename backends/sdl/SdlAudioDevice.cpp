/*
 * Plays clips through SDL_mixer and names each playback with a voice id. play() loads the clip
 * through the chunk() cache, starts it on a free channel and records the id in m_voiceOnChannel;
 * stop(), setVolume() and isPlaying() find the channel again through channelOf(). Without a
 * working device m_open stays false, and play() and clipLength() return -1.
 */
#include "backends/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace sdl {
namespace {

int mixerVolume(float volume) {
    // NaN would pass through clamp and has no meaningful rounding, so it is silenced first, as
    // infinity is. In range, 0.5 gives 64 of the mixer's 128.
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME)));
}

} // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::Log::warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silently");
        return;
    }
    // Kept apart from m_open, because the steps below can still fail and the destructor must then
    // shut the subsystem down all the same.
    m_audioSubsystem = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        eng::Log::warning(std::string("audio: no sound device (") + Mix_GetError() + "); the game plays silently");
        return;
    }
    // Reads back what the device really uses; clipLength() divides by these values, so zero is
    // refused.
    if (Mix_QuerySpec(&m_frequency, &m_format, &m_channels) == 0 || m_frequency <= 0 || m_channels <= 0) {
        eng::Log::warning(std::string("audio: the sound device gave no format (") + Mix_GetError() +
                          "); the game plays silently");
        // Closed here because m_open is still false and the destructor would skip it.
        Mix_CloseAudio();
        return;
    }
    (void)Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kVoices);
    // One slot for each mixer channel, holding the id of the voice last started there, or -1.
    m_voiceOnChannel.assign(kVoices, -1);
    m_open = true;
    eng::Log::info("audio: " + std::to_string(m_frequency) + " Hz, " + std::to_string(m_channels) + " channels, " +
                   std::to_string(kVoices) + " voices");
}

SdlAudioDevice::~SdlAudioDevice() {
    if (m_open) {
        // Playback stops before the chunks are freed, since a playing channel still reads its
        // chunk.
        Mix_HaltChannel(-1);
        m_chunks.clear(); // chunks must go before the device closes
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& clip) {
    auto it = m_chunks.find(clip);
    if (it != m_chunks.end()) return it->second.get();
    // Stays null when the clip is missing or unreadable, and is cached like that, so a bad clip is
    // searched for and logged just once.
    Ptr<Mix_Chunk> loaded;
    const ContentFile found = resolveContentFile(eng::Resources::root(), clip, {".wav", ".ogg"});
    if (found.file.empty()) {
        eng::Log::warning("audio clip '" + clip + "': " + found.error);
    } else {
        loaded.reset(Mix_LoadWAV(found.file.c_str()));
        if (!loaded) eng::Log::warning("audio clip '" + clip + "': cannot read " + found.file.string() + " (" + Mix_GetError() + ")");
    }
    // Taken before the move empties `loaded`. The map keeps ownership, so callers must not free
    // the pointer.
    Mix_Chunk* raw = loaded.get();
    m_chunks.emplace(clip, std::move(loaded));
    return raw;
}

double SdlAudioDevice::clipLength(const std::string& clip) {
    if (!m_open) return -1.0;
    const Mix_Chunk* c = chunk(clip);
    if (c == nullptr) return -1.0;
    // Chunks are converted to the device's format when loaded, so the device's
    // frame size and rate give the length.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(m_format) / 8) * m_channels;
    if (frameBytes <= 0) return -1.0;
    // For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 176400 bytes are 44100 frames, or 1.0
    // second. The integer division drops an incomplete last frame.
    return static_cast<double>(c->alen / static_cast<Uint32>(frameBytes)) / static_cast<double>(m_frequency);
}

eng::VoiceId SdlAudioDevice::play(const std::string& clip, float volume, float /*pitch*/, bool loop) {
    if (!m_open) return -1;
    Mix_Chunk* c = chunk(clip);
    if (c == nullptr) return -1;
    // The first -1 asks for any free channel. The last argument counts repeats: 0 plays the clip
    // once, -1 repeats it until stopped.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_voiceOnChannel.size())) return -1; // every voice busy
    Mix_Volume(channel, mixerVolume(volume));
    const eng::VoiceId id = m_nextVoice++;
    // Overwrites the id of the voice that used this channel before, so calls with that old id no
    // longer reach it.
    m_voiceOnChannel[static_cast<std::size_t>(channel)] = id;
    return id;
}

int SdlAudioDevice::channelOf(eng::VoiceId voice) const {
    // Free slots hold -1, so searching for the -1 of a failed play() would otherwise match an idle
    // channel.
    if (voice < 0) return -1;
    const auto it = std::find(m_voiceOnChannel.begin(), m_voiceOnChannel.end(), voice);
    return it == m_voiceOnChannel.end() ? -1 : static_cast<int>(it - m_voiceOnChannel.begin());
}

void SdlAudioDevice::stop(eng::VoiceId voice) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_voiceOnChannel[static_cast<std::size_t>(channel)] = -1;
}

void SdlAudioDevice::setVolume(eng::VoiceId voice, float volume) {
    const int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool SdlAudioDevice::isPlaying(eng::VoiceId voice) {
    // A channel that finished may since play another voice: the id must match too.
    const int channel = channelOf(voice);
    // A voice that ends by itself keeps its slot until the channel is reused, so finding the id is
    // not enough and the mixer is asked too.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace sdl
