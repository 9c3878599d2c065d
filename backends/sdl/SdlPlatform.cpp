#include "backends/sdl/SdlPlatform.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace sdl {

std::unique_ptr<SdlPlatform> SdlPlatform::open(const Config& config, std::string& whyNot) {
    // Touches arrive as finger events; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Only drivers that show a window (Wayland only when it is there: its
    // library complains on stderr otherwise); SDL_VIDEODRIVER in the
    // environment still wins.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") != nullptr ? "wayland,x11,kmsdrm" : "x11,kmsdrm");
    if (!config.appId.empty()) {
        SDL_SetHint(SDL_HINT_APP_NAME, config.appId.c_str());
        // SDL 2 takes the X11 class and the Wayland app id from the environment
        // only; one the user set is left alone.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        whyNot = std::string("SDL video cannot start: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back on drivers that draw nowhere when it finds no display;
    // unless one of them was asked for by name, that is no display for us.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver.empty()) &&
        (requested == nullptr || driver != requested)) {
        whyNot = "SDL found no display, only its '" + driver + "' video driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->m_window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN |
                                           (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
    if (!p->m_window) {
        whyNot = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr; // the destructor stops SDL video again
    }
    p->m_fullscreenChanged = config.fullscreenChanged;
    // Controllers are welcome, not needed: without them the keyboard and the pointer play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        p->m_controllers = true;
    } else {
        eng::Log::info(std::string("controllers: not available (") + SDL_GetError() + ")");
    }
    if (!config.iconFile.empty()) {
        if (Ptr<SDL_Surface> icon(IMG_Load(config.iconFile.string().c_str())); icon) {
            SDL_SetWindowIcon(p->m_window.get(), icon.get());
        } else {
            eng::Log::warning("window icon " + config.iconFile.string() + ": " + IMG_GetError());
        }
    }
    p->syncGeometry();
    eng::Log::info("window: " + std::to_string(config.width) + "x" + std::to_string(config.height) + " points, " +
                   std::to_string(p->m_pixelW) + "x" + std::to_string(p->m_pixelH) + " pixels (" + p->videoDriver() +
                   ")");
    return p;
}

SdlPlatform::~SdlPlatform() {
    m_mapper.closeControllers();
    if (m_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Only SDL_Quit lets go of SDL's own helpers (its D-Bus connection among
    // them); do it once nothing else of SDL is running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::string SdlPlatform::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d != nullptr ? d : "none";
}

void SdlPlatform::syncGeometry() {
    int pw = 0;
    int ph = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(m_window.get(), &pw, &ph);
#else
    SDL_GL_GetDrawableSize(m_window.get(), &pw, &ph);
#endif
    if (pw <= 0 || ph <= 0) {
        pw = w;
        ph = h;
    }
    m_pixelW = pw;
    m_pixelH = ph;
    m_mapper.setPixelGeometry(w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f,
                              h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f, pw, ph);
    eng::Screen::setSize(pw, ph);
}

bool SdlPlatform::isFullscreen() const { return (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP; }

void SdlPlatform::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    if (SDL_SetWindowFullscreen(m_window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        eng::Log::warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    syncGeometry();
    eng::Log::info(on ? "window: fullscreen" : "window: windowed");
    if (m_fullscreenChanged) m_fullscreenChanged(on);
}

void SdlPlatform::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
            (e.key.keysym.sym == SDLK_F11 ||
             ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0))) {
            // The window's own keys: the game never sees them as a press.
            setFullscreen(!isFullscreen());
            continue;
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            syncGeometry();
        }
        m_mapper.handle(e);
    }
}

} // namespace sdl
