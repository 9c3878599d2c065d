#include "backends/video/FfmpegDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstdio>

namespace video {

struct FfmpegDecoder::State final {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    ~State() {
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
} // namespace

FfmpegDecoder::FfmpegDecoder() = default;
FfmpegDecoder::~FfmpegDecoder() { close(); }

bool FfmpegDecoder::open(const std::string& file, std::string& error) {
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
    if (s->codec->width <= 0 || s->codec->height <= 0) {
        error = "its pictures have no size";
        return false;
    }
    s->timeBase = av_q2d(st->time_base);
    m_width = s->codec->width;
    m_height = s->codec->height;
    const AVRational rate = av_guess_frame_rate(s->format, st, nullptr);
    m_fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    if (s->format->duration > 0) m_duration = static_cast<double>(s->format->duration) / AV_TIME_BASE;
    else if (st->duration > 0) m_duration = static_cast<double>(st->duration) * s->timeBase;
    s->scale = sws_getContext(m_width, m_height, s->codec->pix_fmt, m_width, m_height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (s->scale == nullptr) {
        error = "cannot convert its pictures";
        return false;
    }
    m_state = std::move(s);
    m_stop = false;
    m_done = false;
    m_decoded = 0;
    m_thread = std::thread([this] { run(); });
    return true;
}

void FfmpegDecoder::close() {
    m_stop = true;
    m_space.notify_all();
    if (m_thread.joinable()) m_thread.join();
    m_state.reset();
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_failure.clear();
}

void FfmpegDecoder::fail(const std::string& why) {
    std::lock_guard lock(m_mutex);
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
            m_space.wait(lock, [&] { return m_stop || m_queue.size() < kQueue; });
            if (m_stop) return false;
            m_queue.push_back(std::move(p));
            ++m_decoded;
        }
        return false;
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
        }
        av_packet_unref(packet);
    }
    if (!m_stop) {
        avcodec_send_packet(s.codec, nullptr); // what the decoder still holds
        (void)deliver();
    }
    // A film whose pictures stop well before its stated length was cut short.
    if (!m_stop && m_duration > 0.0 && lastPts + 1.0 < m_duration - (m_fps > 0 ? 1.0 / m_fps : 0.0))
    {
        char buf[96];
        std::snprintf(buf, sizeof buf, "the file breaks off at %.1f s of its %.1f s", lastPts, m_duration);
        fail(buf);
    }
    if (!m_stop && m_decoded == 0) fail("it holds no picture");
    av_frame_free(&frame);
    av_packet_free(&packet);
    m_done = true;
}

} // namespace video
