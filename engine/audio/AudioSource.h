#pragma once
// Plays clips on its object.
//
// A source keeps its own clock: Play() makes it playing for exactly the
// clip's length divided by its pitch (pitch 2 plays a 1 s clip for 0.5 s), on
// the game clock (so it stands still while the time scale is 0, and its device
// voice is held) unless setIgnoreTimeScale(true); then it stops, or starts
// over when looping. Headless, the device is silent and only this clock runs.
// A clip of length 0 plays for one frame (or, looping, until stopped).
//
// Like a sound played as the frame begins, a source started during a frame
// takes its first step on the next frame.
//
// The device is given volume x (one-shot scale) x the gain of the output
// group (see AudioMixer), or 0 when muted, and is told again whenever any of
// these changes. Pitch changes apply to the clock at once; the device is
// only told the pitch when a voice starts.
//
// Enabling the source plays its clip when playOnAwake is set; disabling it
// stops everything. Play() on a disabled source logs a warning and does nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioMixer;
class AudioSystem;

class AudioSource final : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip) : m_clip(std::move(clip)) {}

    // Assigning another clip stops the one playing (one-shots go on).
    void setClip(AudioClipPtr clip);
    [[nodiscard]] const AudioClipPtr& clip() const { return m_clip; }

    [[nodiscard]] float volume() const { return m_volume; }
    void setVolume(float volume); // clamped to 0..1
    [[nodiscard]] float pitch() const { return m_pitch; }
    void setPitch(float pitch); // clamped to 0.01..3
    [[nodiscard]] bool mute() const { return m_mute; }
    void setMute(bool mute);
    [[nodiscard]] bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    [[nodiscard]] bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool on) { m_playOnAwake = on; }
    [[nodiscard]] bool ignoreTimeScale() const { return m_ignoreTimeScale; }
    void setIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }
    // A group name ("Music"), searched in every mixer in creation order, or
    // "Mixer/Group". Empty: not routed (full gain). An unknown name plays
    // unrouted, with a warning.
    [[nodiscard]] const std::string& outputMixerGroup() const { return m_group; }
    void setOutputMixerGroup(std::string group);

    // Plays the clip from its start (restarting it if it was playing).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, at volume x `volumeScale`.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot plays (false while paused).
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const { return m_paused; }
    // Seconds into the clip.
    [[nodiscard]] float time() const { return static_cast<float>(m_main.position); }
    // What the device is given for the clip now (mute, volume and group gain).
    [[nodiscard]] float effectiveVolume(float scale = 1.0f) const;

    void onEnable() override;
    void onDisable() override;

    // Engine plumbing (AudioSystem).
    void advance(float scaledDelta, float realDelta, bool timeStopped);
    void refreshVolume();

private:
    struct Voice {
        AudioClipPtr clip;
        std::shared_ptr<IAudioDevice> device;
        VoiceId id = -1;
        double position = 0.0; // seconds into the clip
        float scale = 1.0f;
        float appliedVolume = -1.0f;
        long long startFrame = -1;
        bool playing = false;
        bool deviceLoops = false;
        bool devicePaused = false;
    };
    void startVoice(Voice& v, const AudioClipPtr& clip, float scale, bool loop);
    void stopVoice(Voice& v);
    // False once the voice has ended.
    bool advanceVoice(Voice& v, double delta, bool loop, bool hold);
    [[nodiscard]] float groupGain() const;

    AudioClipPtr m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_mute = false;
    bool m_loop = false;
    bool m_playOnAwake = false;
    bool m_ignoreTimeScale = false;
    bool m_paused = false;
    std::string m_group;
    Voice m_main;
    std::vector<Voice> m_oneShots;

    // Routing cache, refreshed when the mixers' layout changes.
    mutable Ref<AudioMixer> m_mixer;
    mutable int m_groupIndex = -1;
    mutable uint64_t m_routeVersion = 0;
    mutable bool m_warnedRoute = false;

    friend class AudioSystem;
    std::size_t m_slot = static_cast<std::size_t>(-1);
};

} // namespace eng
