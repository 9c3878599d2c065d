// The SDL_mixer device on SDL's dummy sound driver (no sound card needed), and
// its silent behaviour when no device opens.
#include <cstdint>
#include <fstream>

#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace {

// A mono 16-bit PCM WAV of `frames` frames at `rate` Hz.
void writeWav(const std::filesystem::path& file, int rate, int frames) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<uint32_t>(frames * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 100) * 300));
}

TEST(SdlAudioDevice, MeasuresAndPlaysClipsOnTheDummyDriver) {
    const sdltest::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    sdltest::ContentRoot root("audio");
    writeWav(root.dir() / "audio/half.wav", 22050, 11025);
    sdl::SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());

    // Converted to the device's rate on load, the length must still be half a second.
    EXPECT_NEAR(device.clipLength("audio/half.wav"), 0.5, 0.002);
    EXPECT_NEAR(device.clipLength("audio/half"), 0.5, 0.002);

    const eng::VoiceId looping = device.play("audio/half.wav", 0.5f, 1.0f, true);
    ASSERT_GE(looping, 0);
    EXPECT_TRUE(device.isPlaying(looping));
    device.setVolume(looping, 2.0f); // clamped, not an error
    device.stop(looping);
    EXPECT_FALSE(device.isPlaying(looping));

    // A stopped voice's channel is reused; the old id must not see the new sound.
    const eng::VoiceId next = device.play("audio/half.wav", 1.0f, 1.0f, true);
    ASSERT_GE(next, 0);
    EXPECT_NE(next, looping);
    EXPECT_TRUE(device.isPlaying(next));
    EXPECT_FALSE(device.isPlaying(looping));
    EXPECT_FALSE(device.isPlaying(-1));
    device.stop(next);
}

TEST(SdlAudioDevice, MissingClipsAreLoggedOnce) {
    const sdltest::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    sdltest::ContentRoot root("audio-missing");
    sdl::SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    eng::Log::Capture log;
    EXPECT_LT(device.clipLength("audio/none.wav"), 0.0);
    EXPECT_EQ(device.play("audio/none.wav", 1.0f, 1.0f, false), -1);
    EXPECT_EQ(device.play("../escape.wav", 1.0f, 1.0f, false), -1);
    EXPECT_EQ(log.count("audio/none.wav"), 1u);
    EXPECT_EQ(log.count("'..' is not allowed"), 1u);
}

TEST(SdlAudioDevice, WithoutASoundDeviceItIsSilentAndSaysSoOnce) {
    const sdltest::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    sdltest::ContentRoot root("audio-silent");
    writeWav(root.dir() / "audio/half.wav", 22050, 11025);
    eng::Log::Capture log;
    sdl::SdlAudioDevice device;
    EXPECT_FALSE(device.isOpen());
    EXPECT_LT(device.clipLength("audio/half.wav"), 0.0);
    const eng::VoiceId v = device.play("audio/half.wav", 1.0f, 1.0f, false);
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(device.isPlaying(v));
    device.stop(v);
    EXPECT_EQ(log.count("no sound device"), 1u);
}

} // namespace
