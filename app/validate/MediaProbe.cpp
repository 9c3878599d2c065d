/*
 * Decides whether a media path can be used by finding the file below the root and decoding it with
 * the library for its kind. The extension alone picks the kind, and the answer, good or bad, is
 * kept under the path as written, so asking again costs no second decode. The audio device is
 * opened with the object and closed with it, which sounds depend on; images and films work without
 * it.
 */
#include "app/validate/MediaProbe.h"

#include <cctype>
#include <chrono>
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

// A film that gives no picture within this long is taken as broken.
constexpr auto kFirstPictureWait = std::chrono::seconds(10);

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
        // Read before the chunk is freed.
        const bool empty = c->alen == 0;
        Mix_FreeChunk(c);
        if (empty) return "the sound '" + path + "' holds no sound";
        return {};
    }
    case Kind::Film: {
        video::FfmpegDecoder decoder;
        std::string error;
        if (!decoder.open(file, error)) return "the film '" + path + "' does not open: " + error;
        const auto until = std::chrono::steady_clock::now() + kFirstPictureWait;
        while (std::chrono::steady_clock::now() < until) {
            // The time asked for lies far ahead, so the first picture counts as due whatever its
            // timestamp. One picture is enough to pass the film.
            if (decoder.popDue(1e9)) return {};
            // A drained decoder has no more to give, so the wait ends early instead of lasting the
            // full ten seconds.
            if (decoder.drained()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Reached both when the time runs out and when the decoder drained; its own failure text
        // is added if there is one.
        const std::string failure = decoder.failure();
        return "the film '" + path + "' gives no picture" + (failure.empty() ? std::string() : ": " + failure);
    }
    }
    return {};
}

} // namespace validate
