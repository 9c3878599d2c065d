#pragma once
// The game's window: SDL video, a resizable high-DPI-aware window, and the
// per-frame event pump that feeds eng::Input, eng::Screen and
// eng::Application (see EventMapper). F11 and Alt+Enter switch between the
// window and desktop fullscreen; the layout refits as on any resize.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/SdlEventMapper.h"
#include "backends/sdl/SdlHandles.h"

namespace sdl {

class SdlPlatform final {
public:
    struct Config {
        int width = 1280; // window points
        int height = 720;
        std::string title = "Bazarcheh";
        bool fullscreen = false; // desktop fullscreen: the screen's own size, no mode change
        // Told each time the player switches (F11, Alt+Enter), to remember it.
        std::function<void(bool fullscreen)> fullscreenChanged;
        // The desktop's name for the program: the X11 window class, the Wayland
        // app id and SDL's app name. Matches the desktop entry, so the two meet.
        std::string appId;
        std::filesystem::path iconFile; // a PNG; none shown when empty or unreadable
    };

    // The window, or nullptr with `whyNot` filled when there is no display
    // (SDL video cannot start) or no window can be made.
    [[nodiscard]] static std::unique_ptr<SdlPlatform> open(const Config& config, std::string& whyNot);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    [[nodiscard]] SDL_Window* window() const { return m_window.get(); }
    // Feeds every pending event to the engine. Call once per frame, before Engine::step.
    void pumpEvents();
    // Window size in pixels (more than in points on a high-DPI screen).
    [[nodiscard]] int pixelWidth() const { return m_pixelW; }
    [[nodiscard]] int pixelHeight() const { return m_pixelH; }
    [[nodiscard]] std::string videoDriver() const;
    [[nodiscard]] bool isFullscreen() const;
    void setFullscreen(bool on);
    [[nodiscard]] const EventMapper& mapper() const { return m_mapper; }

private:
    SdlPlatform() = default;
    void syncGeometry();

    Ptr<SDL_Window> m_window;
    EventMapper m_mapper;
    std::function<void(bool)> m_fullscreenChanged;
    bool m_controllers = false;
    int m_pixelW = 0;
    int m_pixelH = 0;
};

} // namespace sdl
