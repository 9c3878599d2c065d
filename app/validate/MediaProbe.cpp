#include "app/validate/MediaProbe.h"

#include <cctype>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include "backends/sdl/ContentPath.h"
#include "backends/video/FfmpegDecoder.h"

namespace validate {

namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char from UTF-8 text can have.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* noun(MediaProbe::Kind k) {
    switch (k) {
    case MediaProbe::Kind::Image: return "image";
    case MediaProbe::Kind::Sound: return "sound";
    case MediaProbe::Kind::Film: return "film";
    }
    return "file";
}

// A film is decoded to its end; one that takes longer than this is taken as broken.
constexpr auto kDecodeWait = std::chrono::seconds(30);
// A film whose last picture comes this much before its stated length was cut short.
constexpr double kCutTolerance = 0.5;
// The demuxer steps over a damaged stretch of a film and goes on, so a damaged
// film plays with a jump; fewer pictures than this share of its length and
// frame rate promise is taken as damage.
constexpr double kLeastPictureShare = 0.97;

std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// SDL_mixer plays a WAV whose sizes overrun the file as far as the bytes go, so
// a cut or mislabelled one passes its decoder; the sizes it states must fit.
std::string wavSizes(const std::string& path, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return {}; // not RIFF: the decoder's call
    const std::uint64_t riff = le32(b, 4);
    if (riff + 8 > b.size()) {
        return "the sound '" + path + "' says it holds " + std::to_string(riff + 8) + " bytes but the file has " + std::to_string(b.size());
    }
    bool data = false;
    for (std::size_t at = 12; at + 8 <= riff + 8;) {
        const std::uint64_t size = le32(b, at + 4);
        if (at + 8 + size > riff + 8) {
            return "the sound '" + path + "' has a '" + b.substr(at, 4) + "' chunk of " + std::to_string(size) + " bytes that runs past its end";
        }
        data = data || b.compare(at, 4, "data") == 0;
        at += 8 + size + (size & 1);
    }
    if (!data) return "the sound '" + path + "' has no 'data' chunk";
    return {};
}

} // namespace

MediaProbe::MediaProbe(std::filesystem::path root) : m_root(std::move(root)) {
    // Sounds are decoded, never played: the dummy device takes no sound card.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_audio = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
        // The destructor releases audio only when m_audio is set, so a mixer that failed to open
        // gives the subsystem back here.
        if (!m_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

MediaProbe::~MediaProbe() {
    if (m_audio) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::optional<MediaProbe::Kind> MediaProbe::KindOf(const std::string& path) {
    const std::string p = lower(path);
    auto ends = [&](const char* ext) {
        const std::string e(ext);
        // The file needs a name before its extension: "a/b.PNG" counts, while ".png" and "a/.png"
        // do not.
        return p.size() > e.size() && p.compare(p.size() - e.size(), e.size(), e) == 0 && p[p.size() - e.size() - 1] != '/';
    };
    if (ends(".png") || ends(".jpg")) return Kind::Image;
    if (ends(".wav") || ends(".ogg")) return Kind::Sound;
    if (ends(".webm") || ends(".mp4")) return Kind::Film;
    return std::nullopt;
}

std::string MediaProbe::problem(const std::string& path) {
    const auto kind = KindOf(path);
    if (!kind) return "'" + path + "' is not an image, sound or film";
    // An empty stored text means the file was found usable.
    if (auto it = m_seen.find(path); it != m_seen.end()) return it->second;
    std::string why = probe(path, *kind);
    m_seen.emplace(path, why);
    return why;
}

std::string MediaProbe::probe(const std::string& path, Kind kind) {
    const sdl::ContentFile found = sdl::resolveContentFile(m_root, path, {});
    if (found.file.empty()) {
        if (found.error.rfind("no such file", 0) == 0) return std::string("no such ") + noun(kind) + " '" + path + "'";
        return std::string("the ") + noun(kind) + " '" + path + "' cannot be used: " + found.error;
    }
    const std::string file = found.file.string();
    switch (kind) {
    case Kind::Image: {
        SDL_Surface* s = IMG_Load(file.c_str());
        if (s == nullptr) return "the image '" + path + "' does not decode: " + IMG_GetError();
        SDL_FreeSurface(s);
        return {};
    }
    case Kind::Sound: {
        if (!m_audio) return {}; // without SDL_mixer's device nothing decodes; that it exists is all we know
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (c == nullptr) return "the sound '" + path + "' does not decode: " + Mix_GetError();
        const bool empty = c->alen == 0;
        Mix_FreeChunk(c);
        if (empty) return "the sound '" + path + "' holds no sound";
        if (lower(path).ends_with(".wav")) return wavSizes(path, file);
        return {};
    }
    case Kind::Film: {
        video::FfmpegDecoder decoder;
        std::string error;
        if (!decoder.open(file, error)) return "the film '" + path + "' does not open: " + error;
        // To the end: a film cut or damaged past its first picture fails only there.
        const auto until = std::chrono::steady_clock::now() + kDecodeWait;
        bool pictured = false;
        double last = 0.0;
        long pictures = 0;
        while (std::chrono::steady_clock::now() < until && !decoder.drained()) {
            if (auto picture = decoder.popDue(1e9)) {
                pictured = true;
                ++pictures;
                last = std::max(last, picture->pts);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        while (auto picture = decoder.popDue(1e9)) {
            pictured = true;
            ++pictures;
            last = std::max(last, picture->pts);
        }
        const std::string failure = decoder.failure();
        if (!pictured) return "the film '" + path + "' gives no picture" + (failure.empty() ? std::string() : ": " + failure);
        if (!failure.empty()) return "the film '" + path + "' breaks while it plays: " + failure;
        if (!decoder.drained()) return "the film '" + path + "' does not decode to its end";
        const double frame = decoder.frameRate() > 0.0 ? 1.0 / decoder.frameRate() : 0.0;
        if (decoder.duration() > 0.0 && last + frame + kCutTolerance < decoder.duration()) {
            return "the film '" + path + "' is cut: its pictures end at " + std::to_string(last) + " s of " + std::to_string(decoder.duration()) + " s";
        }
        const double promised = decoder.duration() * decoder.frameRate();
        if (promised > 0.0 && static_cast<double>(pictures) + 1.0 < promised * kLeastPictureShare) {
            return "the film '" + path + "' is damaged: " + std::to_string(pictures) + " of its " + std::to_string(std::lround(promised)) +
                   " pictures decode";
        }
        return {};
    }
    }
    return {};
}

} // namespace validate
