// Decibels and the mixer's groups and exposed parameters.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using eng::AudioMixer;

namespace {

// Checks the conversion between decibels and linear gain, then the groups and named volume
// parameters of an AudioMixer built in code. A parameter sets the decibels of its group, and a
// group's effective gain is its own gain times that of the groups above it. Refused calls return
// false, and several of them are also checked for their log message.
TEST(AudioMixerDecibels, MapToLinearGain) {
    struct Case {
        float dB, linear;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1. At -80 dB and below it is exactly 0, and from 20 dB
    // up it stays at 10.
    const Case cases[] = {{0.0f, 1.0f},       {-6.0206f, 0.5f},  {-20.0f, 0.1f}, {-40.0f, 0.01f}, {-79.9f, 1.0116e-4f},
                          {-80.0f, 0.0f},     {-200.0f, 0.0f},   {20.0f, 10.0f}, {40.0f, 10.0f}};
    for (const auto& c : cases) {
        // The tolerance is 0.1% of the expected value, plus a tiny fixed part that allows for the
        // cases where 0 is expected.
        EXPECT_NEAR(AudioMixer::dbToLinear(c.dB), c.linear, c.linear * 1e-3f + 1e-7f) << c.dB << " dB";
    }
    EXPECT_NEAR(AudioMixer::linearToDb(0.5f), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(AudioMixer::linearToDb(0.0f), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::linearToDb(1.0f), 0.0f);
}

TEST(AudioMixer, ExposedParametersSetTheirGroupsVolume) {
    eng::Log::Capture log;
    AudioMixer m("Main");
    ASSERT_TRUE(m.addGroup("Music"));
    ASSERT_TRUE(m.addGroup("Dialogue"));
    ASSERT_TRUE(m.exposeVolume("Music", "Music"));
    // Master is there without an addGroup call.
    ASSERT_TRUE(m.exposeVolume("MasterVolume", "Master"));
    const int music = m.groupIndex("Music");

    // A starting value other than 0 shows that GetFloat really wrote the result.
    float dB = 1.0f;
    EXPECT_TRUE(m.GetFloat("Music", dB));
    EXPECT_FLOAT_EQ(dB, 0.0f);
    EXPECT_TRUE(m.SetFloat("Music", -20.0f));
    EXPECT_TRUE(m.SetFloat("MasterVolume", -6.0206f));
    // Music is at 0.1 and Master at 0.5, which gives 0.05.
    EXPECT_NEAR(m.effectiveGain(music), 0.05f, 1e-4f); // the group times the master above it
    EXPECT_NEAR(m.effectiveGain(m.groupIndex("Dialogue")), 0.5f, 1e-4f);

    EXPECT_TRUE(m.SetFloat("Music", -500.0f)); // clamped to silence
    EXPECT_TRUE(m.GetFloat("Music", dB));
    EXPECT_FLOAT_EQ(dB, -80.0f);
    EXPECT_FLOAT_EQ(m.effectiveGain(music), 0.0f);

    // NaN compares false with everything, so it has to be refused separately from clamping.
    EXPECT_FALSE(m.SetFloat("Music", std::nanf("")));
    EXPECT_FALSE(m.SetFloat("Musik", 0.0f));
    EXPECT_TRUE(log.contains("mixer 'Main': SetFloat: there is no exposed parameter 'Musik'"));
    // A failed GetFloat must leave the caller's value as it was.
    dB = 7.0f;
    EXPECT_FALSE(m.GetFloat("Musik", dB));
    EXPECT_FLOAT_EQ(dB, 7.0f);
}

TEST(AudioMixer, BadGroupsAreRefused) {
    eng::Log::Capture log;
    AudioMixer m("Main");
    EXPECT_TRUE(m.addGroup("Music"));
    EXPECT_FALSE(m.addGroup("Music"));
    // The refused group is not created under some other parent, so exposing its volume on the next
    // line fails too.
    EXPECT_FALSE(m.addGroup("Car", "Street"));
    EXPECT_FALSE(m.exposeVolume("Car", "Car"));
    EXPECT_TRUE(m.exposeVolume("Music", "Music"));
    // Master is a valid group, but the parameter name is already taken.
    EXPECT_FALSE(m.exposeVolume("Music", "Master"));
    EXPECT_TRUE(log.contains("group 'Music' exists already"));
    EXPECT_TRUE(log.contains("there is no parent group 'Street'"));
    EXPECT_TRUE(log.contains("cannot expose 'Music': the name is in use"));
}

} // namespace
