/*
 * Plays one main clip and any number of overlapping one-shots, and decides itself when each has
 * ended. Starting a voice hands it to the device, after which advance() moves the source's own
 * clock, passes on pause changes and stops voices that reach their end. The device is not asked
 * whether a sound is finished, so a voice the device refused (id -1) still runs its full length.
 * Volume comes from the source, the voice's scale and the gain of the mixer group, whose lookup is
 * cached.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// Float frame times summed in doubles: a clip's end on a frame boundary counts as reached on that frame.
constexpr double kEps = 1e-6;
// A pitch above 0 keeps the clock in advance() moving forward, so a clip that plays once reaches
// its end.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;
} // namespace

// ---------------------------------------------------------------- settings

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == m_clip) return;
    // One-shots carry their own clip and play on.
    stopVoice(m_main);
    m_clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    if (std::isnan(volume)) return;
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    refreshVolume();
}

void AudioSource::setPitch(float pitch) {
    if (std::isnan(pitch)) return;
    m_pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::setMute(bool mute) {
    m_mute = mute;
    refreshVolume();
}

void AudioSource::setOutputMixerGroup(std::string group) {
    m_group = std::move(group);
    m_routeVersion = 0;
    m_warnedRoute = false;
    refreshVolume();
}

float AudioSource::groupGain() const {
    if (m_group.empty() || !Engine::exists()) return 1.0f;
    const AudioSystem* sys = Engine::current().findSystem<AudioSystem>();
    if (sys == nullptr) return 1.0f;
    // The name is resolved again only when the system's layout version has changed. A failed
    // lookup is cached as well, so an unknown group is not searched for on each volume query.
    if (m_routeVersion != sys->layoutVersion()) {
        m_routeVersion = sys->layoutVersion();
        AudioMixer* mixer = nullptr;
        int group = -1;
        if (sys->resolveGroup(m_group, mixer, group)) {
            m_mixer = mixer;
            m_groupIndex = group;
        } else {
            m_mixer = nullptr;
            m_groupIndex = -1;
        }
    }
    AudioMixer* m = m_mixer.get();
    return m != nullptr ? m->effectiveGain(m_groupIndex) : 1.0f;
}

float AudioSource::effectiveVolume(float scale) const {
    if (m_mute) return 0.0f;
    return m_volume * scale * groupGain();
}

// ---------------------------------------------------------------- playing

void AudioSource::startVoice(Voice& v, const AudioClipPtr& clip, float scale, bool loop) {
    stopVoice(v);
    // The groupGain() call is made for its side effect of filling m_mixer. The flag limits the
    // warning to one until the group is set again.
    if (!m_group.empty() && !m_warnedRoute) {
        (void)groupGain();
        if (!m_mixer) {
            m_warnedRoute = true;
            Log::warning("audio source on '" + gameObject().name() + "': there is no mixer group '" + m_group + "'; it plays unrouted");
        }
    }
    v.clip = clip;
    // The voice keeps the device that started it, because its id means nothing to a device
    // installed later.
    v.device = Audio::devicePtr();
    v.scale = scale;
    v.position = 0.0;
    // advanceVoice() skips the frame a voice starts in, so its clock begins with the next frame.
    v.startFrame = Time::frameCount();
    v.playing = true;
    v.deviceLoops = loop;
    v.appliedVolume = effectiveVolume(scale);
    v.id = v.device->play(clip->path(), v.appliedVolume, m_pitch, loop);
    v.devicePaused = false;
    // A voice started while the source is paused or game time stands still must be held at once,
    // not first at the next advance().
    if (m_paused || (!m_ignoreTimeScale && Time::timeScale() == 0.0f)) {
        v.devicePaused = true;
        if (v.id >= 0) v.device->setPaused(v.id, true);
    }
}

// Resets the voice but leaves it in its list, so advance() can call this while looping over the
// one-shots.
void AudioSource::stopVoice(Voice& v) {
    if (v.playing && v.device && v.id >= 0) v.device->stop(v.id);
    v.playing = false;
    v.id = -1;
    v.position = 0.0;
    v.clip.reset();
    v.device.reset();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::warning("audio source on '" + gameObject().name() + "': Play() on a disabled or inactive source is ignored");
        return;
    }
    // Play() lifts a pause for the whole source, so paused one-shots resume too.
    m_paused = false;
    if (!m_clip) {
        stopVoice(m_main);
        return;
    }
    startVoice(m_main, m_clip, 1.0f, m_loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::warning("audio source on '" + gameObject().name() + "': PlayOneShot() on a disabled or inactive source is ignored");
        return;
    }
    if (!clip) {
        Log::warning("audio source on '" + gameObject().name() + "': PlayOneShot() without a clip is ignored");
        return;
    }
    const float scale = std::isnan(volumeScale) ? 1.0f : std::max(0.0f, volumeScale);
    m_oneShots.emplace_back();
    startVoice(m_oneShots.back(), clip, scale, false);
}

void AudioSource::Stop() {
    m_paused = false;
    stopVoice(m_main);
    for (Voice& v : m_oneShots) stopVoice(v);
    m_oneShots.clear();
}

// Only the flag changes here; the device voices are held or resumed at the next advance().
void AudioSource::Pause() { m_paused = true; }

void AudioSource::UnPause() { m_paused = false; }

bool AudioSource::isPlaying() const {
    if (m_paused) return false;
    return m_main.playing || std::any_of(m_oneShots.begin(), m_oneShots.end(), [](const Voice& v) { return v.playing; });
}

void AudioSource::refreshVolume() {
    auto apply = [this](Voice& v) {
        if (!v.playing) return;
        const float vol = effectiveVolume(v.scale);
        // The device hears only of real changes, so calling this often is cheap.
        if (vol == v.appliedVolume) return;
        v.appliedVolume = vol;
        if (v.id >= 0) v.device->setVolume(v.id, vol);
    };
    apply(m_main);
    for (Voice& v : m_oneShots) apply(v);
}

// ---------------------------------------------------------------- the clock

bool AudioSource::advanceVoice(Voice& v, double delta, bool loop, bool hold) {
    if (hold != v.devicePaused) {
        v.devicePaused = hold;
        if (v.id >= 0) v.device->setPaused(v.id, hold);
    }
    if (hold || v.startFrame == Time::frameCount()) return true;
    v.position += delta;
    const double len = v.clip->lengthAsDouble();
    if (v.position + kEps < len) return true;
    // This also ends a voice the device is still looping when the loop setting was switched off
    // meanwhile; stopVoice() then silences it.
    if (!loop) return false;
    // A looping clip of length 0 stays at its start until stopped, as fmod by 0 would give NaN.
    if (len <= 0.0) {
        v.position = 0.0;
        return true;
    }
    // In a 2 s clip, 1.95 plus 0.1 wraps to 0.05, and fmod also covers a step longer than several
    // loops.
    v.position = std::fmod(v.position, len);
    // An end accepted early through kEps is still just below the length after fmod, and would
    // otherwise count as a second end on the next frame.
    if (len - v.position <= kEps) v.position = 0.0;
    if (!v.deviceLoops) {
        // Looping was switched on while it played once: the device voice has to start over as a loop.
        if (v.id >= 0) v.device->stop(v.id);
        v.id = v.device->play(v.clip->path(), v.appliedVolume, m_pitch, true);
        v.deviceLoops = true;
    }
    return true;
}

void AudioSource::advance(float scaledDelta, float realDelta, bool timeStopped) {
    if (!m_main.playing && m_oneShots.empty()) return;
    // Pitch scales the clock like the sound: at pitch 2, a frame of 0.016 s moves the clip by
    // 0.032 s.
    const double delta = static_cast<double>(m_ignoreTimeScale ? realDelta : scaledDelta) * static_cast<double>(m_pitch);
    const bool hold = m_paused || (!m_ignoreTimeScale && timeStopped);
    if (m_main.playing && !advanceVoice(m_main, delta, m_loop, hold)) stopVoice(m_main);
    for (Voice& v : m_oneShots) {
        if (v.playing && !advanceVoice(v, delta, false, hold)) stopVoice(v);
    }
    // Finished one-shots are removed after the loop, so the list does not change while it is
    // walked.
    std::erase_if(m_oneShots, [](const Voice& v) { return !v.playing; });
}

// ---------------------------------------------------------------- hooks

void AudioSource::onEnable() {
    // Registration comes first, so the source is known to the audio system before it starts to
    // play.
    Engine::current().system<AudioSystem>().add(*this);
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::onDisable() {
    // Voices are stopped here because a source taken out of the system is no longer advanced by
    // it.
    Stop();
    if (auto* sys = Engine::current().findSystem<AudioSystem>()) sys->remove(*this);
}

} // namespace eng
