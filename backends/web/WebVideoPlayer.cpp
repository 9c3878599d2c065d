/*
 * A browser video element does the decoding, the sound and the timing, and this player copies its
 * current picture into an SDL texture. open() turns a file path into a page URL and gets a number
 * for the element; the other calls pass that number, and 0 means no film. Call advance() each
 * frame: it fetches the film's clock, and draw() uploads a new picture only when that clock has
 * changed. If the browser refuses to start with sound, the film is tried again muted, and a second
 * refusal becomes its failure text.
 */
#include "backends/web/WebVideoPlayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <emscripten.h>

// The page's side: one <video> element per player, kept off the page.
EM_JS(int, bz_video_open, (const char* url, double volume), {
    const films = Module.bzFilms || (Module.bzFilms = {next: 1, byId: {}});
    const v = document.createElement("video");
    v.src = UTF8ToString(url);
    v.playsInline = true;
    v.preload = "auto";
    v.volume = volume;
    v.defaultPlaybackRate = v.playbackRate = Module.bzFilmRate || 1;
    const film = {video: v, failure: "", canvas: null, ctx: null};
    v.addEventListener("error", () => { film.failure = "the browser cannot play " + v.src + " (" + (v.error ? v.error.code : "?") + ")"; });
    const tryPlay = () => v.play().catch(() => { v.muted = true; v.play().catch((e) => { film.failure = String(e); }); });
    tryPlay();
    const id = films.next++;
    films.byId[id] = film;
    return id;
});
// Pausing alone would leave the element holding its data; dropping the source and calling load()
// makes the browser let go of it. An unknown number is ignored.
EM_JS(void, bz_video_close, (int id), {
    const films = Module.bzFilms;
    const film = films && films.byId[id];
    if (!film) return;
    film.video.pause();
    film.video.removeAttribute("src");
    film.video.load();
    delete films.byId[id];
});
EM_JS(double, bz_video_time, (int id), {
    const film = Module.bzFilms && Module.bzFilms.byId[id];
    return film ? film.video.currentTime : 0;
});
// The duration is NaN until the film's header has loaded and infinite for an endless stream; both
// are given as 0.
EM_JS(double, bz_video_duration, (int id), {
    const film = Module.bzFilms && Module.bzFilms.byId[id];
    return film && isFinite(film.video.duration) ? film.video.duration : 0;
});
// A failure is tested before the end, and an unknown number counts as failed, so nobody waits for
// a film that isn't there.
EM_JS(int, bz_video_state, (int id), {
    // 0 playing or waiting, 1 ended, 2 failed
    const film = Module.bzFilms && Module.bzFilms.byId[id];
    if (!film) return 2;
    if (film.failure) return 2;
    return film.video.ended ? 1 : 0;
});
// Clamped because the element throws on a volume outside 0 to 1.
EM_JS(void, bz_video_volume, (int id, double volume), {
    const film = Module.bzFilms && Module.bzFilms.byId[id];
    if (film) film.video.volume = Math.max(0, Math.min(1, volume));
});
// The length is in UTF-8 bytes plus one for the terminator, so the caller can size its buffer
// before asking for the text.
EM_JS(int, bz_video_failure_length, (int id), {
    const film = Module.bzFilms && Module.bzFilms.byId[id];
    return film ? lengthBytesUTF8(film.failure) + 1 : 1;
});
EM_JS(void, bz_video_failure, (int id, char* out, int size), {
    const film = Module.bzFilms && Module.bzFilms.byId[id];
    stringToUTF8(film ? film.failure : "", out, size);
});
// The current picture as RGBA into the heap: its width and height, 0 when none is ready.
EM_JS(int, bz_video_size, (int id, int* w, int* h), {
    const film = Module.bzFilms && Module.bzFilms.byId[id];
    if (!film || film.video.readyState < 2 || !film.video.videoWidth) return 0;
    HEAP32[w >> 2] = film.video.videoWidth;
    HEAP32[h >> 2] = film.video.videoHeight;
    return 1;
});
// The caller's buffer must hold w * h * 4 bytes. The canvas stays with the film and is made anew
// only when the size changes.
EM_JS(int, bz_video_pixels, (int id, uint8_t* out, int w, int h), {
    const film = Module.bzFilms && Module.bzFilms.byId[id];
    if (!film) return 0;
    if (!film.canvas || film.canvas.width !== w || film.canvas.height !== h) {
        film.canvas = document.createElement("canvas");
        film.canvas.width = w;
        film.canvas.height = h;
        // The hint asks the browser to keep the canvas where reading it back is cheap, as this
        // happens for each new picture.
        film.ctx = film.canvas.getContext("2d", {willReadFrequently: true});
    }
    film.ctx.drawImage(film.video, 0, 0, w, h);
    HEAPU8.set(film.ctx.getImageData(0, 0, w, h).data, out);
    return 1;
});

namespace web {

WebVideoPlayer::WebVideoPlayer(SDL_Renderer* renderer, std::string contentRoot)
    : m_renderer(renderer), m_root(std::move(contentRoot)) {}

// The texture belongs to the renderer, so the renderer must still exist when the player is
// destroyed.
WebVideoPlayer::~WebVideoPlayer() {
    stop();
    freeTexture();
}

void WebVideoPlayer::freeTexture() {
    if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_texW = m_texH = 0;
}

bool WebVideoPlayer::open(const std::string& file, std::string& error) {
    // The old film stops before the new path is checked, so a refused path leaves no film and
    // finished() answers true.
    stop();
    // Films live beside the page under content/, by their path below the content root.
    std::string url;
    // With the root "/content", the file "/content/films/a.mp4" gives "content/films/a.mp4". The
    // slash in the test keeps out a sibling such as "/content2/a.mp4".
    if (file.rfind(m_root + "/", 0) == 0) url = "content/" + file.substr(m_root.size() + 1);
    else {
        error = "the film '" + file + "' is not below the content folder";
        return false;
    }
    if (url.find("..") != std::string::npos) {
        error = "the film '" + file + "' has '..' in its path";
        return false;
    }
    // The browser loads the film later, so true means only that the path was accepted; a missing
    // or unplayable film shows up afterwards in failure().
    m_id = bz_video_open(url.c_str(), 1.0);
    m_time = 0.0;
    // No film clock is negative, so the first picture is uploaded even though the film starts at
    // 0.
    m_shownTime = -1.0;
    m_shown = 0;
    return true;
}

void WebVideoPlayer::stop() {
    if (m_id != 0) bz_video_close(m_id);
    // The numbers start at 1, which leaves 0 free to mean no film. The texture is kept, and the
    // next film can reuse it if its size matches.
    m_id = 0;
}

void WebVideoPlayer::advance(double /*seconds*/) {
    // The film keeps its own clock (the browser plays it with its sound).
    if (m_id != 0) m_time = bz_video_time(m_id);
}

void WebVideoPlayer::setVolume(float volume) {
    if (m_id != 0) bz_video_volume(m_id, static_cast<double>(volume));
}

double WebVideoPlayer::duration() const { return m_id != 0 ? bz_video_duration(m_id) : 0.0; }

// True for a film that failed as well as one that ended, and when none is open; failure() tells a
// failed one apart.
bool WebVideoPlayer::finished() const { return m_id == 0 || bz_video_state(m_id) != 0; }

std::string WebVideoPlayer::failure() const {
    if (m_id == 0 || bz_video_state(m_id) != 2) return {};
    std::string text(static_cast<std::size_t>(bz_video_failure_length(m_id)), '\0');
    bz_video_failure(m_id, text.data(), static_cast<int>(text.size()));
    // The buffer includes the terminator, so one is always found: for "abc" it holds 4 bytes and
    // is cut to 3.
    text.resize(text.find('\0'));
    return text;
}

void WebVideoPlayer::draw(eng::IRenderer& /*renderer*/, const eng::Rect& dest) {
    if (m_renderer == nullptr || m_id == 0) return;
    int w = 0, h = 0;
    // Nothing is drawn until the browser has a picture, nor for one wider or higher than 4096,
    // which also bounds the buffer below.
    if (bz_video_size(m_id, &w, &h) == 0 || w <= 0 || h <= 0 || w > 4096 || h > 4096) return;
    if (m_time != m_shownTime) {
        if (m_texture == nullptr || w != m_texW || h != m_texH) {
            freeTexture();
            // RGBA32 names the order of the bytes in memory, red first, which is the order the
            // canvas gives.
            m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (m_texture == nullptr) return;
            m_texW = w;
            m_texH = h;
        }
        // Four bytes a pixel: a picture of 1280 by 720 takes 3686400 bytes, in rows of 5120.
        std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (bz_video_pixels(m_id, pixels.data(), w, h) != 0) {
            SDL_UpdateTexture(m_texture, nullptr, pixels.data(), w * 4);
            // Noted only after a successful copy, so a picture that couldn't be read is tried
            // again at the next draw.
            m_shownTime = m_time;
            ++m_shown;
        }
    }
    if (m_texture == nullptr) return;
    // Fitted inside the rectangle, keeping the film's shape.
    const float s = std::min(dest.w / static_cast<float>(m_texW), dest.h / static_cast<float>(m_texH));
    // A 1920 by 1080 film in an 800 by 600 rectangle takes the smaller scale, 800/1920, and
    // becomes 800 by 450, with 75 left free above and below.
    const float fw = static_cast<float>(m_texW) * s;
    const float fh = static_cast<float>(m_texH) * s;
    const SDL_FRect to{dest.x + (dest.w - fw) / 2, dest.y + (dest.h - fh) / 2, fw, fh};
    SDL_RenderCopyF(m_renderer, m_texture, nullptr, &to);
}

} // namespace web
