// Clips: where their length comes from, and paths that are refused.
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "FakeAudioDevice.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using eng::AudioClip;

namespace {

// Checks where an AudioClip gets its length and which paths and descriptors it refuses. Create
// takes a path and an optional length directly, while Load reads both from a JSON file under the
// resource root. A fake device stands in for audio hardware, and the descriptor tests point the
// root at a temporary folder. Refused input gives a null clip and a log line that names the path
// or field, so those tests check both.
TEST(AudioClip, LengthComesFromTheDeviceElseFromContent) {
    struct Case {
        const char* name;
        double deviceLength; // < 0: the device cannot read the file
        double metadata;     // < 0: none given
        float expected;
        bool warns;
    };
    const Case cases[] = {
        {"device measures the file", 2.0, -1.0, 2.0f, false},
        {"device wins over content", 2.0, 3.0, 2.0f, false},
        {"content when the device cannot read it", -1.0, 1.5, 1.5f, false},
        {"neither: 0 s and a warning", -1.0, -1.0, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake device for each case starts without the length an earlier case gave it.
        audiotest::DeviceScope scope;
        // Leaving the path out of the table is how the fake device is told that it cannot read the
        // file.
        if (c.deviceLength >= 0.0) scope.device->lengths["audio/a.ogg"] = c.deviceLength;
        eng::Log::Capture log;
        auto clip = AudioClip::Create("audio/a.ogg", c.metadata);
        ASSERT_NE(clip, nullptr);
        EXPECT_FLOAT_EQ(clip->length(), c.expected);
        EXPECT_EQ(clip->path(), "audio/a.ogg");
        EXPECT_EQ(log.contains("audio clip 'audio/a.ogg': its length is unknown"), c.warns);
    }
}

// The last path begins inside a folder but climbs two levels, so looking at its start alone would
// not catch it. A length of 1 is given so that only the path can be the reason for the refusal.
TEST(AudioClip, PathsOutsideTheContentFolderAreRefused) {
    for (const char* path : {"", "/etc/passwd", "../secret.ogg", "audio/../../x.ogg"}) {
        SCOPED_TRACE(path);
        eng::Log::Capture log;
        EXPECT_EQ(AudioClip::Create(path, 1.0), nullptr);
        EXPECT_EQ(log.count("audio clip '" + std::string(path) + "'"), 1u);
    }
}

// Clip descriptors in a content folder of the test's own.
class AudioClipAsset : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole process, so the old one is saved before it is replaced.
        m_old = eng::Resources::root();
        // The process id keeps test runs going on at the same time out of each other's folders.
        m_dir = std::filesystem::temp_directory_path() / ("audio_clip_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir / "audio");
        eng::Resources::setRoot(m_dir);
    }
    void TearDown() override {
        // The root is put back before the folder is deleted, so it never points at a missing
        // directory.
        eng::Resources::setRoot(m_old);
        std::filesystem::remove_all(m_dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it. Writing the same name again replaces the old contents.
    void write(const std::string& name, const std::string& text) { std::ofstream(m_dir / "audio" / (name + ".json")) << text; }

    std::filesystem::path m_old;
    std::filesystem::path m_dir;
};

TEST_F(AudioClipAsset, DescriptorGivesFileAndLength) {
    write("Jingle", R"({ "file": "audio/jingle.ogg", "length": 2.4 })");
    auto clip = AudioClip::Load("audio/Jingle");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path(), "audio/jingle.ogg");
    EXPECT_FLOAT_EQ(clip->length(), 2.4f);
}

TEST_F(AudioClipAsset, BadDescriptorsNameTheFieldAndAnswerNull) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    // A misspelt key is reported as unknown and not just ignored, and 1e400 is valid JSON but
    // beyond the largest double, about 1.8e308.
    const Case cases[] = {
        {"no file", R"({ "length": 1 })", "field 'file': missing"},
        {"file outside content", R"({ "file": "../../etc/passwd", "length": 1 })", "field 'file': the path leaves the content folder"},
        {"negative length", R"({ "file": "audio/a.ogg", "length": -2 })", "field 'length': must be 0 or more seconds"},
        {"length of the wrong type", R"({ "file": "audio/a.ogg", "length": "long" })", "field 'length': expected a number"},
        {"empty file", R"({ "file": "", "length": 0.1 })", "field 'file': no file given"},
        {"misspelt length", R"({ "file": "audio/a.ogg", "lenght": 1 })", "field 'lenght': unknown field (expected file, length)"},
        {"length beyond a double", R"({ "file": "audio/a.ogg", "length": 1e400 })", "field 'length': number overflow"},
        {"not an object", R"([ "audio/a.ogg" ])", "field '(root)': expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases reuse one file name, so a failed load must not be remembered, or later cases
        // would see the first error.
        write("Bad", c.json);
        eng::Log::Capture log;
        EXPECT_EQ(AudioClip::Load("audio/Bad"), nullptr);
        EXPECT_TRUE(log.contains("Bad.json: " + std::string(c.expected))) << (log.lines().empty() ? "" : log.lines().front().text);
    }
}

} // namespace
