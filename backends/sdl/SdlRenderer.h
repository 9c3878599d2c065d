#pragma once
// eng::IRenderer on SDL_Renderer, drawing either into a window or into an
// off-screen surface (SDL's software renderer: no display and no SDL video
// start-up needed, which is how headless runs take screenshots).
//
// Shapes are triangle lists with soft one-pixel edges; images are PNG files
// below the content root, loaded once (a missing one is logged once and drawn
// as a magenta placeholder with a cross); text goes through SDL_ttf with the
// font given at construction (see TextRenderer).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/DrawTally.h"
#include "backends/sdl/SdlGeometry.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlImageCache.h"
#include "backends/sdl/SdlText.h"
#include "engine/render/Renderer.h"

namespace sdl {

class SdlRenderer final : public eng::IRenderer {
public:
    // Draws into a w x h surface; nullptr (logged) when SDL cannot make one.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createOffscreen(int w, int h, const std::filesystem::path& font);
    // Draws into the window, accelerated when the machine allows (falling back
    // to the software renderer); nullptr (logged) when neither works.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync,
                                                                      const std::filesystem::path& font);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Output size in pixels (a high-DPI window has more pixels than points).
    [[nodiscard]] int width() const override { return m_w; }
    [[nodiscard]] int height() const override { return m_h; }

    void beginFrame(eng::Color clearColor) override;
    // Finishes drawing without showing it: a screenshot can still read the frame.
    void endFrame() override;
    // Shows the frame in the window (waits for vsync when asked); nothing off-screen.
    void present();
    // Writes the frame drawn last as a PNG. False (logged) on failure.
    [[nodiscard]] bool saveScreenshot(const std::filesystem::path& png);

    void fillRect(const eng::Rect& r, eng::Color c) override;
    void fillRects(const eng::Rect* rects, std::size_t count, eng::Color c) override;
    void fillRoundedRect(const eng::Rect& r, float radius, eng::Color c) override;
    void strokeRect(const eng::Rect& r, float thickness, eng::Color c) override;
    void fillCircle(eng::Vec2 centre, float radius, eng::Color c) override;
    void fillRing(eng::Vec2 centre, float outerRadius, float innerRadius, float fill, eng::Color c) override;
    void drawLine(eng::Vec2 a, eng::Vec2 b, float thickness, eng::Color c) override;
    void drawImage(const std::string& image, const eng::Rect& dest, float degrees, eng::Color tint) override;
    void drawImageMirrored(const std::string& image, const eng::Rect& dest, float degrees, eng::Color tint) override;
    void drawText(const std::string& utf8, const eng::Rect& box, const eng::TextStyle& style) override;
    [[nodiscard]] eng::Vec2 measureText(const std::string& utf8, float size) override;
    void pushClip(const eng::Rect& r) override;
    void popClip() override;

    // The off-screen target (nullptr for a window). Valid after endFrame().
    [[nodiscard]] SDL_Surface* surface() const { return m_surface.get(); }
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return m_renderer.get(); }
    // SDL's name of the renderer in use ("software", "opengl", ...).
    [[nodiscard]] std::string backendName() const;
    [[nodiscard]] const std::filesystem::path& fontFile() const { return m_text->fontFile(); }
    [[nodiscard]] std::size_t cachedImages() const { return m_images->size(); }
    [[nodiscard]] std::size_t cachedTextLines() const { return m_text->cachedLines(); }
    // Whether a change of blend mode between draws costs (the GL renderers: a
    // change of state) or not (the software renderer). Set from the renderer
    // in use when made; where it costs, small opaque draws keep the mode of
    // the draw before them.
    void setBlendSwitchesCost(bool costs) { m_blendSwitchesCost = costs; }
    // Every draw call sent to SDL since the renderer was made.
    [[nodiscard]] const DrawTally& tally() const { return m_tally; }

private:
    SdlRenderer(Ptr<SDL_Surface> surface, Ptr<SDL_Renderer> renderer, SDL_Window* window,
                const std::filesystem::path& font);
    void syncSize();
    // The blend mode of a draw covering `area` pixels, opaque or not.
    [[nodiscard]] SDL_BlendMode blendFor(bool opaque, double area);
    // The same, set as the draw mode of untextured draws.
    SDL_BlendMode drawBlend(bool opaque, double area);
    SDL_BlendMode setFillColor(SDL_Color c, double area);
    void image(const std::string& image, const eng::Rect& dest, float degrees, eng::Color tint, bool mirrored);
    void placeholder(const eng::Rect& dest);
    void submit();
    void applyClip();
    [[nodiscard]] bool clippedAway() const { return m_clipEmpty; }

    // Declared in the order they are made; freed in reverse (textures before
    // the renderer, the renderer before its surface).
    Ptr<SDL_Surface> m_surface;
    Ptr<SDL_Renderer> m_renderer;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<ImageCache> m_images;
    std::unique_ptr<TextRenderer> m_text;
    Geometry m_geometry;
    DrawTally m_tally;
    std::vector<SDL_Rect> m_clips;
    std::vector<SDL_FRect> m_rects; // scratch of fillRects
    // Opaque draws of at least this many pixels are drawn without blending.
    static constexpr double kUnblendedArea = 128.0 * 128.0;
    SDL_BlendMode m_lastBlend = SDL_BLENDMODE_BLEND; // of the draw before
    bool m_blendSwitchesCost = true;
    bool m_clipEmpty = false;
    int m_w = 0;
    int m_h = 0;
};

} // namespace sdl
