#pragma once
// Decodes a film's pictures on a thread of its own into RGBA frames, handed
// to the main thread through a small bounded queue: the thread waits while
// the queue is full, so memory stays at a few pictures whatever the film's
// length. A file that cannot be opened fails open(); one that breaks off
// (truncated, damaged) ends early and says so in failure().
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

private:
    struct State;
    void run();
    void fail(const std::string& why);

    std::unique_ptr<State> m_state; // FFmpeg's contexts
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_space;
    std::deque<Picture> m_queue;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<int> m_decoded{0};
    std::string m_failure;
    std::string m_file;
    double m_duration = 0.0;
    double m_fps = 0.0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace video
