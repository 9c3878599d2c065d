// Sources: their clock, looping, one-shots, routing through the mixer and lifecycle.
#include <gtest/gtest.h>

#include "FakeAudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

using eng::AudioClip;
using eng::AudioSource;
using eng::testing::HeadlessWorld;

namespace {

// The length is passed in, so these tests do not fill the fake device's table of file lengths.
eng::AudioClipPtr clip(double seconds, const char* path = "audio/clip.ogg") { return AudioClip::Create(path, seconds); }

// Each step() advances 0.1 s of real time, so ten steps are one second and the frame counts below
// can be read as tenths. The object's name matters too, because the source's log messages quote
// it.
struct Fixture {
    audiotest::DeviceScope scope; // outlives the world: sources stop their voices when torn down
    HeadlessWorld world{0.1f};
    AudioSource& source = world.create("Speaker").addComponent<AudioSource>();
    audiotest::FakeAudioDevice& device() { return *scope.device; }
};

TEST(AudioSourceClock, PlaysForExactlyTheClipLengthOnItsClock) {
    struct Case {
        const char* name;
        float timeScale;
        bool ignoreTimeScale;
        float pitch;
        int frames; // of 0.1 s real time, for a 1 s clip
    };
    // The expected count is 1 s / (0.1 s * timeScale * pitch), with the time scale left out when
    // the source ignores it. Half speed gives 1 / (0.1 * 0.5) = 20 frames and pitch 2 gives 1 /
    // (0.1 * 2) = 5.
    const Case cases[] = {
        {"normal", 1.0f, false, 1.0f, 10},
        {"game at half speed", 0.5f, false, 1.0f, 20},
        {"game at half speed, source on real time", 0.5f, true, 1.0f, 10},
        {"game at double speed", 2.0f, false, 1.0f, 5},
        {"pitch 2 halves the time", 1.0f, false, 2.0f, 5},
        {"pitch 0.5 doubles it", 1.0f, false, 0.5f, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        eng::Time::setTimeScale(c.timeScale);
        f.source.setClip(clip(1.0));
        f.source.setIgnoreTimeScale(c.ignoreTimeScale);
        f.source.setPitch(c.pitch);
        f.source.Play();
        // The device gets the source's own pitch and the time scale is not folded in: in the half
        // speed case the voice is still asked for pitch 1.
        EXPECT_FLOAT_EQ(f.device().last().pitch, c.pitch);
        // Checking one frame before the end and again one frame later pins the exact frame, so a
        // clip that ends early fails as well as one that ends late.
        f.world.step(c.frames - 1);
        EXPECT_TRUE(f.source.isPlaying());
        EXPECT_TRUE(f.device().last().playing);
        f.world.step();
        EXPECT_FALSE(f.source.isPlaying());
        EXPECT_FALSE(f.device().last().playing);
    }
}

// Plays its source from update(), as game code does, on the first frame.
class PlayInUpdate final : public eng::Component {
public:
    void update() override {
        // Playing once only keeps a single playback to measure; calling Play() each frame would
        // blur where the clip ends.
        if (m_played) return;
        m_played = true;
        getComponent<AudioSource>()->Play();
    }

private:
    bool m_played = false;
};

TEST(AudioSourceClock, PlayedDuringAFrameLastsTheWholeLengthAfterIt) {
    Fixture f;
    f.source.setClip(clip(1.0));
    f.source.gameObject().addComponent<PlayInUpdate>();
    // The frame that calls Play() is not charged to the clip: after 1 + 9 steps it still plays and
    // the eleventh ends it. Were that frame's 0.1 s counted, the clip would already be over at the
    // tenth.
    f.world.step(); // plays in this frame's update
    f.world.step(9);
    EXPECT_TRUE(f.source.isPlaying());
    f.world.step();
    EXPECT_FALSE(f.source.isPlaying());
}

TEST(AudioSourceClock, TimeScaleZeroHoldsAGameClockSourceAndItsVoice) {
    Fixture f;
    auto& realtime = f.world.create("Ui").addComponent<AudioSource>(clip(1.0));
    realtime.setIgnoreTimeScale(true);
    eng::Time::setTimeScale(0.0f);
    f.source.setClip(clip(1.0));
    f.source.Play();
    realtime.Play();
    // The two Play() calls above appended the game voice and then the real-time voice, so the game
    // voice is second from the end and last() is the real-time one. An index stays good even if
    // the voice list grows.
    const auto gameVoice = f.device().voices.size() - 2;
    // Five seconds pass in real time, well beyond the 1 s clip of the real-time source, while the
    // game clock gains nothing.
    f.world.step(50);
    EXPECT_TRUE(f.source.isPlaying());
    EXPECT_TRUE(f.device().voices[gameVoice].paused);
    EXPECT_FALSE(realtime.isPlaying());
    EXPECT_FALSE(f.device().last().paused);

    eng::Time::setTimeScale(1.0f);
    // No time was used up while held, so the full ten frames are still to come: playing after
    // nine, over after the tenth.
    f.world.step(9);
    EXPECT_FALSE(f.device().voices[gameVoice].paused);
    EXPECT_TRUE(f.source.isPlaying());
    f.world.step();
    EXPECT_FALSE(f.source.isPlaying());
}

TEST(AudioSourceClock, PauseHoldsTheClockAndIsNotPlaying) {
    Fixture f;
    f.source.setClip(clip(1.0));
    f.source.Play();
    f.world.step(4);
    f.source.Pause();
    // These 2 s would end the clip twice over if the clock ran on. It stays at 0.4 s, which leaves
    // 0.6 s, so after UnPause() five steps still play and the sixth ends it.
    f.world.step(20);
    EXPECT_FALSE(f.source.isPlaying());
    EXPECT_TRUE(f.device().last().paused);
    EXPECT_NEAR(f.source.time(), 0.4f, 1e-5);
    f.source.UnPause();
    f.world.step(5);
    EXPECT_TRUE(f.source.isPlaying());
    f.world.step();
    EXPECT_FALSE(f.source.isPlaying());
}

TEST(AudioSourceClock, LoopPlaysUntilStopped) {
    Fixture f;
    f.source.setClip(clip(1.0));
    f.source.setLoop(true);
    f.source.Play();
    f.world.step(35);
    EXPECT_TRUE(f.source.isPlaying());
    // 35 steps are 3.5 s, and time() wraps at the clip length: three whole passes and 0.5 s of the
    // fourth. The single voice below shows that the passes come from the device's loop flag and
    // not from a new play() for each.
    EXPECT_NEAR(f.source.time(), 0.5f, 1e-4);
    ASSERT_EQ(f.device().voices.size(), 1u);
    EXPECT_TRUE(f.device().last().loop);
    f.source.Stop();
    EXPECT_FALSE(f.source.isPlaying());
    EXPECT_FALSE(f.device().last().playing);
}

TEST(AudioSourceClock, LoopSwitchedOnWhilePlayingRestartsTheVoiceAsALoop) {
    Fixture f;
    f.source.setClip(clip(1.0));
    f.source.Play();
    f.source.setLoop(true);
    f.world.step(15);
    EXPECT_TRUE(f.source.isPlaying());
    // The device takes the loop flag only as an argument of play(), so changing it on a running
    // voice means stopping that voice and starting another. 15 steps then go past the 1 s length
    // without an end.
    ASSERT_EQ(f.device().voices.size(), 2u);
    EXPECT_FALSE(f.device().voices[0].playing);
    EXPECT_TRUE(f.device().voices[1].loop);
}

TEST(AudioSourceClock, OneShotsPlayOnTopAndCountAsPlaying) {
    Fixture f;
    f.source.setVolume(0.8f);
    // No clip is set yet, so isPlaying() is true here because of the one-shot alone. Its volume is
    // the source's times its own, 0.8 * 0.5 = 0.4, and its 0.3 s last three steps.
    f.source.PlayOneShot(clip(0.3, "audio/click.ogg"), 0.5f);
    EXPECT_TRUE(f.source.isPlaying());
    EXPECT_FLOAT_EQ(f.device().last().volume, 0.4f);
    f.world.step(2);
    EXPECT_TRUE(f.source.isPlaying());
    f.world.step();
    EXPECT_FALSE(f.source.isPlaying());

    f.source.setClip(clip(1.0));
    f.source.Play();
    f.source.PlayOneShot(clip(0.3, "audio/click.ogg"));
    f.world.step(3);
    EXPECT_FALSE(f.device().last().playing); // the one-shot ended
    EXPECT_TRUE(f.source.isPlaying());       // the clip goes on
    f.source.Stop();
    EXPECT_FALSE(f.source.isPlaying());
}

TEST(AudioSourceMixer, GroupVolumeAndMuteAreAppliedToPlayingVoices) {
    Fixture f;
    eng::AudioMixer& mixer = eng::Audio::createMixer("Main");
    mixer.addGroup("Music");
    mixer.exposeVolume("Music", "Music");
    f.source.setOutputMixerGroup("Music");
    f.source.setClip(clip(10.0));
    f.source.setVolume(0.5f);
    f.source.Play();
    // This reference points into the fake's vector and holds only while no further voice is
    // started; none of the steps below calls Play().
    auto& voice = f.device().last();
    EXPECT_FLOAT_EQ(voice.volume, 0.5f);

    struct Step {
        const char* name;
        std::function<void()> change;
        float expected;
    };
    // The steps build on each other, so their order matters. A gain in dB becomes a factor of
    // 10^(dB/20): -6.0206 dB is 0.5, giving 0.5 * 0.5 = 0.25. Unmuting yields 0.2, the volume set
    // while muted, and -20 dB on the master then makes it 0.2 * 0.1 = 0.02.
    const Step steps[] = {
        {"-6 dB halves", [&] { mixer.SetFloat("Music", -6.0206f); }, 0.25f},
        {"-80 dB silences", [&] { mixer.SetFloat("Music", -80.0f); }, 0.0f},
        {"back to 0 dB", [&] { mixer.SetFloat("Music", 0.0f); }, 0.5f},
        {"mute", [&] { f.source.setMute(true); }, 0.0f},
        {"a volume change while muted stays silent", [&] { f.source.setVolume(0.2f); }, 0.0f},
        {"unmute", [&] { f.source.setMute(false); }, 0.2f},
        {"the master group scales too", [&] { mixer.setGroupVolume("Master", -20.0f); }, 0.02f},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        // No frame is stepped in between, so each change has to reach the running voice within the
        // call that makes it.
        EXPECT_NEAR(voice.volume, s.expected, 1e-4f);
        EXPECT_NEAR(f.source.effectiveVolume(), s.expected, 1e-4f);
    }
}

TEST(AudioSourceMixer, UnknownGroupPlaysUnroutedUntilTheGroupAppears) {
    eng::Log::Capture log;
    Fixture f;
    f.source.setOutputMixerGroup("Dialogue");
    f.source.setClip(clip(10.0));
    f.source.Play();
    EXPECT_TRUE(log.contains("audio source on 'Speaker': there is no mixer group 'Dialogue'; it plays unrouted"));
    EXPECT_FLOAT_EQ(f.device().last().volume, 1.0f);

    eng::AudioMixer& mixer = eng::Audio::createMixer("Main");
    mixer.addGroup("Dialogue");
    mixer.exposeVolume("Dialogue", "Dialogue");
    mixer.SetFloat("Dialogue", -20.0f);
    // Still the voice started before the group existed: the source finds the group by name once it
    // appears, and -20 dB scales its volume of 1 to 0.1 without another Play().
    EXPECT_NEAR(f.device().last().volume, 0.1f, 1e-5f);
    EXPECT_EQ(&eng::Audio::createMixer("Main"), &mixer); // one mixer per name
}

TEST(AudioSourceLifecycle, PlayOnAwakeDisableAndClipChanges) {
    eng::Log::Capture log;
    Fixture f;
    auto& go = f.world.create("Jingle");
    // Made inactive before the source is added, so play-on-awake cannot fire yet and the explicit
    // Play() is refused with a log line.
    go.setActive(false);
    auto& s = go.addComponent<AudioSource>(clip(1.0));
    s.setPlayOnAwake(true);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.contains("audio source on 'Jingle': Play() on a disabled or inactive source is ignored"));

    go.setActive(true);
    // Activation alone starts the clip, and deactivation stops its voice at once, with no frame
    // stepped.
    EXPECT_TRUE(s.isPlaying());
    go.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(f.device().last().playing);

    // Playing again through play-on-awake, which gives setClip() something to stop.
    go.setActive(true);
    s.setClip(clip(2.0, "audio/other.ogg")); // another clip stops the one playing
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_EQ(f.device().last().clip, "audio/other.ogg");
    // 1.9 s of the new 2 s clip; if the old 1 s length were still in use, the source would have
    // ended at the tenth step.
    f.world.step(19);
    EXPECT_TRUE(s.isPlaying());
}

} // namespace
