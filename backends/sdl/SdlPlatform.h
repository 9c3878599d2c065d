#pragma once
// The game's window: SDL video, a resizable high-DPI-aware window, and the
// per-frame event pump that feeds eng::Input, eng::Screen and
// eng::Application (see EventMapper).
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

private:
    SdlPlatform() = default;
    void syncGeometry();

    Ptr<SDL_Window> m_window;
    EventMapper m_mapper;
    int m_pixelW = 0;
    int m_pixelH = 0;
};

} // namespace sdl
