/*
 * Decodes one film at a time on a worker thread and hands its pictures, and its sound if a rate
 * was set, to other threads through two bounded queues. open() builds the FFmpeg contexts and
 * starts run(), which reads packets, sends each to its stream's decoder and queues the results;
 * popDue() and readSound() take them out and wake the worker when it waits for room. m_mutex
 * guards both queues and the failure text, while the contexts in m_state belong to the worker from
 * its start until close() has joined it. Trouble with pictures ends up in failure(), trouble with
 * sound only in the log.
 */
#include "backends/video/FfmpegDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"

namespace video {

// Owns the FFmpeg contexts. Pointers stay null until open() or openSound() fills them, so a State
// abandoned halfway through a failed open still frees just what it got.
struct FfmpegDecoder::State final {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    int stream = -1;
    // Seconds per timestamp tick of the picture stream: with a base of 1/90000, a timestamp of
    // 180000 is 2.0 s.
    double timeBase = 0.0;
    AVCodecContext* soundCodec = nullptr;
    SwrContext* resample = nullptr;
    // Stays -1 when no sound was asked for, which matches no packet's stream index.
    int soundStream = -1;
    ~State() {
        if (resample != nullptr) swr_free(&resample);
        if (soundCodec != nullptr) avcodec_free_context(&soundCodec);
        if (scale != nullptr) sws_freeContext(scale);
        if (codec != nullptr) avcodec_free_context(&codec);
        if (format != nullptr) avformat_close_input(&format);
    }
};

namespace {
std::string averror(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}
// The sound decoded ahead of the device: enough to ride out a slow frame,
// small enough that a film's memory stays flat.
constexpr double kSoundAheadSeconds = 1.0;
// How long the decoder waits on a full sound queue before it takes it that
// nobody is listening.
constexpr auto kSoundWait = std::chrono::milliseconds(250);
} // namespace

FfmpegDecoder::FfmpegDecoder() = default;
FfmpegDecoder::~FfmpegDecoder() { close(); }

// Everything is built in a local State and moved into m_state only once the picture side works, so
// each early return frees the partial contexts and leaves no thread running. Sound trouble does
// not fail the call.
bool FfmpegDecoder::open(const std::string& file, std::string& error) {
    // Joins the previous film's thread first; the fields written below are ones it reads.
    close();
    m_file = file;
    // FFmpeg's own console chatter says nothing our log line does not.
    av_log_set_level(AV_LOG_FATAL);
    auto s = std::make_unique<State>();
    int rc = avformat_open_input(&s->format, file.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = "cannot open it: " + averror(rc);
        return false;
    }
    rc = avformat_find_stream_info(s->format, nullptr);
    if (rc < 0) {
        error = "cannot read its streams: " + averror(rc);
        return false;
    }
    const AVCodec* dec = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
    if (s->stream < 0 || dec == nullptr) {
        error = "it holds no picture stream FFmpeg can decode";
        return false;
    }
    AVStream* st = s->format->streams[s->stream];
    s->codec = avcodec_alloc_context3(dec);
    if (s->codec == nullptr || avcodec_parameters_to_context(s->codec, st->codecpar) < 0 || avcodec_open2(s->codec, dec, nullptr) < 0) {
        error = "cannot start its decoder";
        return false;
    }
    // The scaler and each picture's buffer are sized from these two values, so they must be
    // positive.
    if (s->codec->width <= 0 || s->codec->height <= 0) {
        error = "its pictures have no size";
        return false;
    }
    s->timeBase = av_q2d(st->time_base);
    m_width = s->codec->width;
    m_height = s->codec->height;
    const AVRational rate = av_guess_frame_rate(s->format, st, nullptr);
    // 0 means the rate is unknown; run() then assumes 0.04 s a picture where it needs a step.
    m_fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    // The container's duration counts in AV_TIME_BASE units, so 12500000 is 12.5 s; the stream's
    // own duration, used as a fallback, counts in its time base.
    if (s->format->duration > 0) m_duration = static_cast<double>(s->format->duration) / AV_TIME_BASE;
    else if (st->duration > 0) m_duration = static_cast<double>(st->duration) * s->timeBase;
    // Source and target sizes are equal, so this changes the pixel format to RGBA without
    // resizing.
    s->scale = sws_getContext(m_width, m_height, s->codec->pix_fmt, m_width, m_height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (s->scale == nullptr) {
        error = "cannot convert its pictures";
        return false;
    }
    m_state = std::move(s);
    m_stop = false;
    m_done = false;
    m_decoded = 0;
    m_soundFrames = 0;
    m_soundUndrained = false;
    m_hasSound = false;
    m_soundDuration = 0.0;
    // openSound() works on *m_state, so it has to come after the move above and before the thread
    // starts using the same contexts.
    if (m_soundRate > 0) {
        std::string why;
        if (openSound(why)) m_hasSound = true;
        else if (!why.empty()) eng::Log::warning("film " + file + ": " + why + "; it plays without sound");
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

// Returns false with `why` empty for a film that has no sound stream, and false with a reason when
// there is one that cannot be used; open() logs only the second. Contexts left from a failure stay
// in State and are freed with it.
bool FfmpegDecoder::openSound(std::string& why) {
    State& s = *m_state;
    const AVCodec* dec = nullptr;
    // Passing the picture stream as the related one prefers sound from the same program when a
    // file carries several.
    s.soundStream = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, s.stream, &dec, 0);
    if (s.soundStream == AVERROR_STREAM_NOT_FOUND) return false; // a silent film: nothing to say
    if (s.soundStream < 0 || dec == nullptr) {
        why = "its sound stream has no decoder";
        return false;
    }
    AVStream* st = s.format->streams[s.soundStream];
    s.soundCodec = avcodec_alloc_context3(dec);
    if (s.soundCodec == nullptr || avcodec_parameters_to_context(s.soundCodec, st->codecpar) < 0 ||
        avcodec_open2(s.soundCodec, dec, nullptr) < 0 || s.soundCodec->sample_rate <= 0) {
        why = "cannot start its sound decoder";
        return false;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&s.resample, &stereo, AV_SAMPLE_FMT_S16, m_soundRate, &s.soundCodec->ch_layout,
                            s.soundCodec->sample_fmt, s.soundCodec->sample_rate, 0, nullptr) < 0 ||
        swr_init(s.resample) < 0) {
        why = "cannot convert its sound";
        return false;
    }
    m_soundDuration = st->duration > 0 ? static_cast<double>(st->duration) * av_q2d(st->time_base) : m_duration;
    return true;
}

// The exchange lets only the first call log, however many errors follow. From then on run() skips
// sound packets.
void FfmpegDecoder::dropSound(const std::string& why) {
    if (!m_hasSound.exchange(false)) return;
    eng::Log::warning("film " + m_file + ": " + why + "; it plays on without sound");
}

// Queues converted sound, waiting up to kSoundWait for room. After one timeout m_soundUndrained is
// set and later calls discard the oldest samples at once, so an unread queue costs the pictures a
// single wait until readSound() clears the flag.
void FfmpegDecoder::pushSound(const int16_t* samples, std::size_t frames) {
    // Counted in samples, not frames: at 48000 Hz the cap is 96000. A block longer than that keeps
    // only its newest part, which also guarantees that the popping loop below can make enough
    // room.
    const std::size_t cap = static_cast<std::size_t>(kSoundAheadSeconds * m_soundRate) * kSoundChannels;
    std::size_t count = std::min(frames * kSoundChannels, cap);
    samples += frames * kSoundChannels - count;
    std::unique_lock lock(m_mutex);
    if (!m_soundUndrained && m_sound.size() + count > cap) {
        if (!m_soundSpace.wait_for(lock, kSoundWait, [&] { return m_stop || m_sound.size() + count <= cap; }))
            m_soundUndrained = true;
    }
    if (m_stop) return;
    while (m_sound.size() + count > cap) m_sound.pop_front();
    m_sound.insert(m_sound.end(), samples, samples + count);
    m_soundFrames += static_cast<long long>(count / kSoundChannels);
}

std::size_t FfmpegDecoder::readSound(int16_t* out, std::size_t frames) {
    std::lock_guard lock(m_mutex);
    // Whole frames only, so left and right never swap: asked for 1024 frames with 1500 samples
    // queued, it copies 1500 and returns 750. The rest of `out` is left untouched for the caller
    // to fill.
    const std::size_t n = std::min(frames, m_sound.size() / kSoundChannels) * kSoundChannels;
    std::copy_n(m_sound.begin(), n, out);
    m_sound.erase(m_sound.begin(), m_sound.begin() + static_cast<std::ptrdiff_t>(n));
    m_soundUndrained = false;
    m_soundSpace.notify_one();
    return n / kSoundChannels;
}

// Can be called repeatedly, also before any open(). The flag and the wake-ups release a worker
// waiting on either queue; the contexts are freed only after the join because run() uses them to
// its end, and the queues are cleared last so nothing refills them.
void FfmpegDecoder::close() {
    m_stop = true;
    m_space.notify_all();
    m_soundSpace.notify_all();
    if (m_thread.joinable()) m_thread.join();
    m_state.reset();
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_sound.clear();
    m_failure.clear();
    m_hasSound = false;
}

void FfmpegDecoder::fail(const std::string& why) {
    std::lock_guard lock(m_mutex);
    // The first reason wins, so later errors that follow from it do not hide it.
    if (m_failure.empty()) m_failure = why;
}

std::string FfmpegDecoder::failure() const {
    std::lock_guard lock(m_mutex);
    return m_failure;
}

bool FfmpegDecoder::drained() const {
    std::lock_guard lock(m_mutex);
    return m_done && m_queue.empty();
}

// Hands out one picture per call, oldest first. With pictures at 0.96 and 1.04 queued and a time
// of 1.0, the first call returns 0.96 and the second nothing, so a caller catching up has to loop.
std::optional<Picture> FfmpegDecoder::popDue(double time) {
    std::lock_guard lock(m_mutex);
    if (m_queue.empty() || m_queue.front().pts > time) return std::nullopt;
    Picture p = std::move(m_queue.front());
    m_queue.pop_front();
    m_space.notify_one();
    return p;
}

void FfmpegDecoder::run() {
    State& s = *m_state;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    double lastPts = 0.0;
    // Takes out every picture the decoder has ready. True means it wants more input or is fully
    // flushed; false means a stop or a decoding error, and ends the read loop.
    auto deliver = [&]() -> bool {
        while (!m_stop) {
            const int rc = avcodec_receive_frame(s.codec, frame);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) {
                fail("a picture cannot be decoded (" + averror(rc) + ")");
                return false;
            }
            Picture p;
            const int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
            // A picture without a timestamp is placed one frame after the previous one: at 25
            // pictures a second, 0.04 s later.
            p.pts = ts != AV_NOPTS_VALUE ? static_cast<double>(ts) * s.timeBase : lastPts + (m_fps > 0 ? 1.0 / m_fps : 0.04);
            lastPts = p.pts;
            p.width = m_width;
            p.height = m_height;
            p.rgba.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
            uint8_t* dst[4] = {p.rgba.data(), nullptr, nullptr, nullptr};
            int dstStride[4] = {m_width * 4, 0, 0, 0};
            sws_scale(s.scale, frame->data, frame->linesize, 0, m_height, dst, dstStride);
            av_frame_unref(frame);
            std::unique_lock lock(m_mutex);
            // Here the film's length stops mattering to memory: at 1920x1080 a picture takes
            // 8294400 bytes, so six queued ones hold about 50 MB, plus the one waiting here.
            m_space.wait(lock, [&] { return m_stop || m_queue.size() < kQueue; });
            if (m_stop) return false;
            m_queue.push_back(std::move(p));
            ++m_decoded;
        }
        return false;
    };
    std::vector<int16_t> converted;
    auto resampled = [&](const uint8_t** in, int inFrames) {
        // An upper bound that includes samples the resampler still holds back; the real count is
        // what swr_convert returns.
        const int room = swr_get_out_samples(s.resample, inFrames);
        if (room <= 0) return;
        converted.resize(static_cast<std::size_t>(room) * kSoundChannels);
        uint8_t* outPlanes[1] = {reinterpret_cast<uint8_t*>(converted.data())};
        const int got = swr_convert(s.resample, outPlanes, room, in, inFrames);
        if (got < 0) dropSound("its sound cannot be converted (" + averror(got) + ")");
        else if (got > 0) pushSound(converted.data(), static_cast<std::size_t>(got));
    };
    auto hear = [&]() {
        // m_hasSound is tested each time round because resampled() may drop the sound in mid-loop.
        while (!m_stop && m_hasSound) {
            const int rc = avcodec_receive_frame(s.soundCodec, frame);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
            if (rc < 0) {
                dropSound("its sound cannot be decoded (" + averror(rc) + ")");
                return;
            }
            resampled(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame);
        }
    };
    bool ok = true;
    while (ok && !m_stop) {
        const int rc = av_read_frame(s.format, packet);
        if (rc == AVERROR_EOF) break;
        if (rc < 0) {
            fail("the file breaks off (" + averror(rc) + ")");
            break;
        }
        if (packet->stream_index == s.stream) {
            const int sent = avcodec_send_packet(s.codec, packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) fail("a picture cannot be decoded (" + averror(sent) + ")");
            ok = deliver();
        } else if (packet->stream_index == s.soundStream && m_hasSound) {
            const int sent = avcodec_send_packet(s.soundCodec, packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) dropSound("its sound cannot be decoded (" + averror(sent) + ")");
            else hear();
        }
        av_packet_unref(packet);
    }
    if (!m_stop) {
        // A null packet switches the decoder to flushing; without it the pictures it holds back
        // for reordering would be lost.
        avcodec_send_packet(s.codec, nullptr); // what the decoder still holds
        (void)deliver();
    }
    if (!m_stop && m_hasSound) {
        avcodec_send_packet(s.soundCodec, nullptr);
        hear();
        if (m_hasSound) resampled(nullptr, 0); // the resampler's tail
    }
    // A film whose pictures stop well before its stated length was cut short.
    if (!m_stop && m_duration > 0.0 && lastPts + 1.0 < m_duration - (m_fps > 0 ? 1.0 / m_fps : 0.0))
    {
        // For a 10 s film at 25 pictures a second this is reached when the last picture lies
        // before 8.96 s: one second of slack plus one frame. An earlier failure keeps its place,
        // as fail() ignores later ones.
        char buf[96];
        std::snprintf(buf, sizeof buf, "the file breaks off at %.1f s of its %.1f s", lastPts, m_duration);
        fail(buf);
    }
    if (!m_stop && m_decoded == 0) fail("it holds no picture");
    av_frame_free(&frame);
    av_packet_free(&packet);
    // Set after the last possible fail(), so once drained() is true the failure text is final.
    m_done = true;
}

} // namespace video
