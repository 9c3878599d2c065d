// The window's film player decoding the game's own films off-screen: the
// pictures come at the film's rate, the film player's callback runs once,
// and a cut or a bogus file is named and passed over at once. The films'
// sound is decoded at the device's rate, and a film without sound, or with no
// device to hear it, plays its pictures as before.
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "backends/video/FfmpegVideoPlayer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/story/additive/VideoImage.h"
#include "game/story/additive/VideoPlayerSystem.h"

namespace {

namespace fs = std::filesystem;
const std::string kOpening = std::string(FILM_DIR) + "/E01_Start.webm";

fs::path scratch(const std::string& name) {
    fs::create_directories(TEST_TMP_DIR);
    return fs::path(TEST_TMP_DIR) / name;
}

enum class SoundTrack { Dropped, Garbled };

// Copies the film into `to` with its picture packets untouched and its sound
// either left out (the film as it was before it had a sound track) or with
// every sound packet marked as something no sound decoder takes.
bool remux(const std::string& from, const fs::path& to, SoundTrack sound) {
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, from.c_str(), nullptr, nullptr) < 0) return false;
    bool ok = avformat_find_stream_info(in, nullptr) >= 0;
    const int v = ok ? av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
    const int a = ok && sound == SoundTrack::Garbled ? av_find_best_stream(in, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) : -1;
    ok = ok && v >= 0 && (sound == SoundTrack::Dropped || a >= 0);
    AVFormatContext* out = nullptr;
    ok = ok && avformat_alloc_output_context2(&out, nullptr, "webm", to.string().c_str()) >= 0;
    std::vector<int> kept{v};
    if (a >= 0) kept.push_back(a);
    std::vector<AVStream*> outs;
    for (const int k : kept) {
        AVStream* os = ok ? avformat_new_stream(out, nullptr) : nullptr;
        ok = ok && os != nullptr && avcodec_parameters_copy(os->codecpar, in->streams[k]->codecpar) >= 0;
        if (ok) os->time_base = in->streams[k]->time_base;
        outs.push_back(os);
    }
    ok = ok && avio_open(&out->pb, to.string().c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
    AVPacket* pkt = av_packet_alloc();
    while (ok && av_read_frame(in, pkt) >= 0) {
        const auto at = std::find(kept.begin(), kept.end(), pkt->stream_index);
        if (at != kept.end()) {
            const auto index = static_cast<std::size_t>(at - kept.begin());
            if (pkt->stream_index == a && pkt->size > 0 && av_packet_make_writable(pkt) >= 0)
                pkt->data[0] |= 1; // a header packet where sound is due
            av_packet_rescale_ts(pkt, in->streams[pkt->stream_index]->time_base, outs[index]->time_base);
            pkt->stream_index = static_cast<int>(index);
            ok = av_interleaved_write_frame(out, pkt) >= 0;
        }
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    if (ok) ok = av_write_trailer(out) >= 0;
    if (out != nullptr) {
        if (out->pb != nullptr) avio_closep(&out->pb);
        avformat_free_context(out);
    }
    avformat_close_input(&in);
    return ok;
}

std::string fileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

struct Drained {
    int pictures = 0;
    long long frames = 0; // stereo sound frames read
    int peak = 0;
};

// Takes every picture and all the sound as fast as the decoder gives them.
Drained drainAll(video::FfmpegDecoder& d) {
    Drained r;
    std::vector<int16_t> buf(4096 * video::FfmpegDecoder::kSoundChannels);
    for (int idle = 0; idle < 3000;) {
        bool any = false;
        while (d.popDue(1e9)) {
            ++r.pictures;
            any = true;
        }
        const std::size_t n = d.readSound(buf.data(), 4096);
        for (std::size_t i = 0; i < n * video::FfmpegDecoder::kSoundChannels; ++i) r.peak = std::max(r.peak, std::abs(int{buf[i]}));
        r.frames += static_cast<long long>(n);
        if (n > 0) any = true;
        if (!any && d.drained()) break;
        if (!any) {
            ++idle;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return r;
}

TEST(FilmSound, EachFilmsSoundIsDecodedAtTheDevicesRateForTheFilmsLength) {
    struct Case {
        const char* film;
        double seconds;
        int rate;
    };
    for (const Case& c : std::vector<Case>{{"E01_Start", 9.0, 44100}, {"E01_Start", 9.0, 48000},
                                           {"E01_End_1", 5.0, 22050}, {"E01_End_2", 5.0, 44100}}) {
        SCOPED_TRACE(std::string(c.film) + " at " + std::to_string(c.rate));
        video::FfmpegDecoder d;
        d.setSoundRate(c.rate);
        std::string error;
        ASSERT_TRUE(d.open(std::string(FILM_DIR) + "/" + c.film + ".webm", error)) << error;
        ASSERT_TRUE(d.hasSound());
        EXPECT_NEAR(d.soundDuration(), c.seconds, 0.1);
        const Drained r = drainAll(d);
        EXPECT_EQ(r.pictures, static_cast<int>(c.seconds * 20));
        EXPECT_NEAR(static_cast<double>(r.frames) / c.rate, c.seconds, 0.1);
        EXPECT_EQ(r.frames, d.soundFramesDecoded()) << "no sound is dropped while it is read";
        EXPECT_GT(r.peak, 1000) << "the sound is not silence";
        EXPECT_EQ(d.failure(), "");
    }
}

TEST(FilmSound, AFilmWithoutSoundOrWithBrokenSoundOrCutShortStillEnds) {
    const fs::path silent = scratch("silent.webm");
    ASSERT_TRUE(remux(kOpening, silent, SoundTrack::Dropped));
    const fs::path garbled = scratch("garbled_sound.webm");
    ASSERT_TRUE(remux(kOpening, garbled, SoundTrack::Garbled));
    const std::string bytes = fileBytes(kOpening);
    const fs::path cut = scratch("cut_sound.webm");
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    struct Case {
        fs::path file;
        bool sound;       // a sound stream is found
        bool soundBreaks; // ... and found undecodable, which is logged
        bool broken;      // the pictures break off
    };
    for (const Case& c : std::vector<Case>{{silent, false, false, false}, {garbled, true, true, false}, {cut, true, false, true}}) {
        SCOPED_TRACE(c.file.filename().string());
        eng::Log::Capture cap;
        video::FfmpegDecoder d;
        d.setSoundRate(44100);
        std::string error;
        ASSERT_TRUE(d.open(c.file.string(), error)) << error;
        EXPECT_EQ(d.hasSound(), c.sound);
        const Drained r = drainAll(d);
        EXPECT_TRUE(d.drained());
        if (c.broken) {
            EXPECT_NE(d.failure(), "");
            EXPECT_LT(r.pictures, 180);
        } else {
            EXPECT_EQ(d.failure(), "") << "the sound alone never stops the film";
            EXPECT_EQ(r.pictures, 180);
        }
        if (!c.sound || c.soundBreaks) {
            EXPECT_EQ(r.frames, 0);
        }
        if (c.soundBreaks) {
            EXPECT_FALSE(d.hasSound());
            EXPECT_TRUE(cap.contains(c.file.string())) << "the log names the file";
            EXPECT_TRUE(cap.contains("without sound"));
        } else {
            EXPECT_FALSE(cap.contains("sound")) << "nothing to warn about";
        }
    }
}

// The dummy sound driver drains the mixer like a sound card would, with no
// sound to hear: the pictures keep their time and the film ends.
TEST(FilmSound, ThroughTheMixerTheSoundStartsWithThePicturesAndStopsWithTheFilm) {
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    {
        video::FfmpegVideoPlayer p(nullptr, video::FfmpegVideoPlayer::Sound::Mixer);
        std::string error;
        ASSERT_TRUE(p.open(std::string(FILM_DIR) + "/E01_End_2.webm", error)) << error;
        EXPECT_TRUE(p.soundPlaying());
        // The device drains the sound in real time, so the film's clock does too, as in the game.
        auto last = std::chrono::steady_clock::now();
        const auto giveUp = last + std::chrono::seconds(20);
        while (!p.finished() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = std::chrono::steady_clock::now();
            p.advance(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        EXPECT_TRUE(p.finished());
        EXPECT_EQ(p.framesShown(), 100);
        EXPECT_EQ(p.failure(), "");
        p.stop();
        EXPECT_FALSE(p.soundPlaying());
        EXPECT_EQ(Mix_GetMusicHookData(), nullptr);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(FilmDecoding, TheOpeningFilmsPicturesArriveAtItsFrameRate) {
    video::FfmpegVideoPlayer p(nullptr);
    std::string error;
    ASSERT_TRUE(p.open(kOpening, error)) << error;
    const double fps = p.frameRate();
    const double length = p.duration();
    EXPECT_NEAR(fps, 20.0, 0.01);
    EXPECT_NEAR(length, 9.0, 0.1);
    const double dt = 1.0 / 60.0;
    for (int frame = 1; frame <= static_cast<int>((length + 0.5) / dt); ++frame) {
        p.advance(dt);
        const double t = frame * dt;
        // By time t every picture whose moment has come is shown, and no later one.
        const int due = std::min(static_cast<int>(std::floor(t * fps + 1e-6)) + 1, static_cast<int>(std::lround(length * fps)));
        ASSERT_LE(p.framesShown(), due) << "at " << t << " s: a picture came early";
        // The decoder runs ahead on its thread; allow it a few frames of slack to be scheduled.
        if (frame % 30 == 0) {
            for (int i = 0; i < 200 && p.framesShown() < due - 1; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                p.advance(0.0);
            }
            ASSERT_GE(p.framesShown(), due - 1) << "at " << t << " s: pictures are late";
            EXPECT_LE(p.shownPts(), t + 1e-6);
        }
    }
    for (int i = 0; i < 500 && !p.finished(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        p.advance(0.0);
    }
    EXPECT_EQ(p.framesShown(), static_cast<int>(std::lround(length * fps)));
    EXPECT_TRUE(p.finished());
    EXPECT_EQ(p.failure(), "");
}

class FilmLayer : public ::testing::Test {
protected:
    void SetUp() override {
        eng::VideoPlayers::setFactory([] { return std::make_unique<video::FfmpegVideoPlayer>(nullptr); });
        w = std::make_unique<eng::testing::HeadlessWorld>(1.0f / 60.0f, 1);
        auto& g = w->create("Video");
        g.setActive(false);
        v = &g.addComponent<game::VideoPlayerSystem>();
        auto& layer = g.createChild("Layer");
        auto& image = layer.createChild("Film");
        v->MyPlayer = image.addComponent<game::VideoImage>();
        v->MyCameraObj = layer;
        v->RenderRawImage = image;
        v->SkipObject = layer.createChild("Skip");
        g.setActive(true);
    }
    void TearDown() override {
        w.reset();
        eng::VideoPlayers::setFactory(nullptr);
    }
    // Steps the world a frame at a time, giving the decoding thread the real
    // time it needs to keep up with the headless loop's much faster clock.
    // With `keepUp`, after each frame it waits until the pictures due by the
    // film's clock are shown (a condition, bounded generously for a loaded
    // machine) instead of trusting a fixed sleep to be enough.
    void play(float seconds, const std::function<bool()>& until = {}, bool keepUp = false) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (int f = 0; f < frames; ++f) {
            w->step();
            if (until && until()) return;
            if (keepUp) catchUp(giveUp);
            else std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void catchUp(std::chrono::steady_clock::time_point giveUp) {
        auto* p = dynamic_cast<video::FfmpegVideoPlayer*>(v->MyPlayer ? v->MyPlayer->Player() : nullptr);
        if (p == nullptr) return;
        const double fps = p->frameRate();
        const int last = static_cast<int>(std::lround(p->duration() * fps));
        auto due = [&] { return std::min(static_cast<int>(std::floor(p->time() * fps + 1e-6)) + 1, last); };
        while (!p->finished() && p->failure().empty() && p->framesShown() < due() - 1 &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            p->advance(0.0);
        }
    }
    std::unique_ptr<eng::testing::HeadlessWorld> w;
    game::VideoPlayerSystem* v = nullptr;
};

TEST_F(FilmLayer, TheOpeningFilmPlaysItsLengthAndCallsBackOnce) {
    int ended = 0;
    eng::Log::Capture cap;
    v->PlayVideo({"E01_Start", "story/films/E01_Start.webm", 9.0f}, false, [&] { ++ended; });
    EXPECT_TRUE(cap.contains("MyPlayer_prepareCompleted Film"));
    play(8.9f, {}, true);
    EXPECT_EQ(ended, 0);
    EXPECT_GT(v->MyPlayer->Player()->framesShown(), 100);
    EXPECT_TRUE(cap.contains("Frame Ready: Film , 100"));
    w->stepSeconds(0.2f);
    EXPECT_EQ(ended, 1);
    w->stepSeconds(1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(v->MyCameraObj->activeSelf());
}

TEST_F(FilmLayer, ACutOrBogusFilmIsNamedAndTheStoryGoesOn) {
    std::ifstream in(kOpening, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    struct Case {
        const char* name;
        std::string content;
    };
    for (const Case& c : std::vector<Case>{{"cut.webm", bytes.substr(0, bytes.size() / 3)},
                                           {"header.webm", bytes.substr(0, 200)},
                                           {"text.webm", "this is not a film\n"}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = scratch(c.name);
        std::ofstream(file, std::ios::binary) << c.content;
        const std::string relative = fs::relative(file, eng::Resources::root()).string();
        eng::Log::Capture cap;
        int ended = 0;
        v->PlayVideo({c.name, relative, 9.0f}, false, [&] { ++ended; });
        play(8.0f, [&] { return ended > 0; });
        ASSERT_EQ(ended, 1) << "the film is passed over well before its length";
        EXPECT_TRUE(cap.contains(relative)) << "the log names the file";
        w->stepSeconds(10.0f);
        EXPECT_EQ(ended, 1);
    }
}

} // namespace
