#pragma once
// Decodes a film's pictures on a thread of its own into RGBA frames, handed
// to the main thread through a small bounded queue: the thread waits while
// the queue is full, so memory stays at a few pictures whatever the film's
// length. A file that cannot be opened fails open(); one that breaks off
// (truncated, damaged) ends early and says so in failure().
//
// Asked to (setSoundRate before open), the decoder also turns the film's sound
// into interleaved 16-bit stereo at that rate, into a second bounded queue the
// sound device drains. Nothing may stall the pictures on the sound's account:
// a sound queue nobody drains gives up its oldest samples after a short wait,
// and sound that cannot be decoded is logged, naming the file, and dropped
// while the pictures go on.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace video {

struct Picture final {
    double pts = 0.0; // seconds from the film's start
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4
};

class FfmpegDecoder final {
public:
    static constexpr std::size_t kQueue = 6;
    static constexpr int kSoundChannels = 2;

    // 0 (the default) leaves the sound undecoded.
    void setSoundRate(int rate) { m_soundRate = rate; }

    FfmpegDecoder();
    ~FfmpegDecoder();
    FfmpegDecoder(const FfmpegDecoder&) = delete;
    FfmpegDecoder& operator=(const FfmpegDecoder&) = delete;

    // Opens the file and starts decoding; false with the reason otherwise.
    bool open(const std::string& file, std::string& error);
    void close();

    // The next picture if one is decoded and due at `time` (seconds).
    [[nodiscard]] std::optional<Picture> popDue(double time);
    // True once the thread has decoded everything (or given up) and the queue is empty.
    [[nodiscard]] bool drained() const;
    [[nodiscard]] double duration() const { return m_duration; }
    [[nodiscard]] double frameRate() const { return m_fps; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] std::string failure() const;
    [[nodiscard]] int decoded() const { return m_decoded.load(); }

    // True when the film has a sound stream that is being decoded.
    [[nodiscard]] bool hasSound() const { return m_hasSound.load(); }
    // The sound stream's length as the file gives it (the film's when the
    // stream states none); 0 without sound.
    [[nodiscard]] double soundDuration() const { return m_soundDuration; }
    // Copies up to `frames` stereo frames into `out`; returns how many were
    // there. Safe from the sound device's thread.
    std::size_t readSound(int16_t* out, std::size_t frames);
    // Stereo frames decoded so far.
    [[nodiscard]] long long soundFramesDecoded() const { return m_soundFrames.load(); }

private:
    struct State;
    void run();
    void fail(const std::string& why);
    bool openSound(std::string& why);
    void pushSound(const int16_t* samples, std::size_t frames);
    void dropSound(const std::string& why);

    std::unique_ptr<State> m_state; // FFmpeg's contexts
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_space;
    std::deque<Picture> m_queue;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<int> m_decoded{0};
    std::string m_failure;
    std::deque<int16_t> m_sound; // interleaved stereo
    std::condition_variable m_soundSpace;
    std::atomic<long long> m_soundFrames{0};
    int m_soundRate = 0;
    std::atomic<bool> m_hasSound{false};
    std::atomic<bool> m_soundUndrained{false};
    double m_soundDuration = 0.0;
    std::string m_file;
    double m_duration = 0.0;
    double m_fps = 0.0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace video
