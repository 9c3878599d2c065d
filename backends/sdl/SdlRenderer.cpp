/*
 * Draws the engine's shapes, pictures and text through an SDL renderer, into a window or an
 * off-screen surface. A frame runs from beginFrame through the draws to endFrame, then present.
 * Rectangles go straight to SDL, while round shapes and lines become triangles in m_geometry,
 * which submit() sends and empties. The draws share the clip stack and m_lastBlend, the blend mode
 * chosen last, and they report their calls and covered areas to m_tally.
 */
#include "backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace sdl {
namespace {

// NaN and both infinities count as 0, since lround has no usable result for them. Other values are
// clamped, then rounded: 0.5 gives 127.5 and so 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f)); }
SDL_Color toSdl(eng::Color c) { return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
// Written as a negation so that a NaN alpha counts as invisible too.
bool invisible(eng::Color c) { return !(c.a > 0.0f); }
bool finiteRect(const eng::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}
SDL_Rect pixelRect(const eng::Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + std::max(r.w, 0.0f)));
    const int y1 = static_cast<int>(std::ceil(r.y + std::max(r.h, 0.0f)));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}
double rectsArea(const std::vector<SDL_FRect>& rects) {
    double area = 0.0;
    for (const SDL_FRect& f : rects) area += static_cast<double>(f.w) * f.h;
    return area;
}
// Needs at least one vertex, because it starts from front().
SDL_FRect bounds(const std::vector<SDL_Vertex>& v) {
    float x0 = v.front().position.x, x1 = x0, y0 = v.front().position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// Half the cross product of two edges is a triangle's area; the absolute value makes the winding
// irrelevant. For (0,0), (4,0), (0,3) the product is 12 and the area 6. Where triangles overlap,
// the shared part counts once for each of them.
double trianglesArea(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices) {
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_FPoint a = v[static_cast<std::size_t>(indices[i])].position;
        const SDL_FPoint b = v[static_cast<std::size_t>(indices[i + 1])].position;
        const SDL_FPoint c = v[static_cast<std::size_t>(indices[i + 2])].position;
        area += std::abs(static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(c.x - a.x) * (b.y - a.y));
    }
    return area * 0.5;
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int w, int h, const std::filesystem::path& font) {
    // A zero or negative size becomes one pixel instead of failing.
    w = std::clamp(w, 1, 16384);
    h = std::clamp(h, 1, 16384);
    Ptr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        eng::Log::error("renderer: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                        " off-screen surface (" + SDL_GetError() + ")");
        return nullptr;
    }
    Ptr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        eng::Log::error(std::string("renderer: cannot make the off-screen renderer (") + SDL_GetError() + ")");
        return nullptr;
    }
    // The software renderer draws directly into this surface, so both are handed over together and
    // the surface has to outlive the renderer.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(surface), std::move(renderer), nullptr, font));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync,
                                                          const std::filesystem::path& font) {
    assert(window != nullptr);
    const Uint32 sync = vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    Ptr<SDL_Renderer> renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync));
    if (!renderer) {
        eng::Log::warning(std::string("renderer: no accelerated renderer (") + SDL_GetError() +
                          "); using the software one");
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync));
    }
    if (!renderer) {
        eng::Log::error(std::string("renderer: cannot draw into the window (") + SDL_GetError() + ")");
        return nullptr;
    }
    auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, std::move(renderer), window, font));
    eng::Log::info("renderer: " + out->backendName() + ", " + std::to_string(out->width()) + "x" +
                   std::to_string(out->height()) + " pixels");
    return out;
}

SdlRenderer::SdlRenderer(Ptr<SDL_Surface> surface, Ptr<SDL_Renderer> renderer, SDL_Window* window,
                         const std::filesystem::path& font)
    : m_surface(std::move(surface)), m_renderer(std::move(renderer)), m_window(window) {
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
    m_images = std::make_unique<ImageCache>(m_renderer.get());
    m_text = std::make_unique<TextRenderer>(m_renderer.get(), font, &m_tally);
    // Any name but "software" counts as a backend where switching costs, "unknown" included.
    m_blendSwitchesCost = backendName() != "software";
    syncSize();
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer: free them while it is still there.
    m_text.reset();
    m_images.reset();
}

std::string SdlRenderer::backendName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer.get(), &info) != 0 || info.name == nullptr) return "unknown";
    return info.name;
}

void SdlRenderer::syncSize() {
    int w = 0;
    int h = 0;
    // When SDL cannot tell the size, the last known one stays.
    if (SDL_GetRendererOutputSize(m_renderer.get(), &w, &h) == 0) {
        m_w = w;
        m_h = h;
    }
}

void SdlRenderer::beginFrame(eng::Color clearColor) {
    // The size is read anew each frame, so a resized window needs no separate notice here.
    syncSize();
    // Clips left over from an earlier frame must not cut this one.
    m_clips.clear();
    applyClip();
    const SDL_Color c = toSdl(clearColor);
    SDL_SetRenderDrawColor(m_renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer.get());
    m_tally.beginFrame(m_w, m_h);
}

void SdlRenderer::endFrame() {
    if (!m_clips.empty()) {
        m_clips.clear();
        applyClip();
    }
    // SDL may hold draws back in a batch; flushing puts them on the target, so an off-screen
    // surface has the whole frame even though present() does nothing for it.
    SDL_RenderFlush(m_renderer.get());
}

void SdlRenderer::present() {
    if (m_window != nullptr) SDL_RenderPresent(m_renderer.get());
}

bool SdlRenderer::saveScreenshot(const std::filesystem::path& png) {
    // Draws still waiting in SDL's batch would be absent from the picture.
    SDL_RenderFlush(m_renderer.get());
    Ptr<SDL_Surface> shot;
    SDL_Surface* source = m_surface.get();
    // Off-screen, the surface itself is saved. With a window the pixels are read back from the
    // renderer, whose contents SDL does not guarantee after a present, so take the shot between
    // endFrame and present.
    if (source == nullptr) {
        shot.reset(SDL_CreateRGBSurfaceWithFormat(0, m_w, m_h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!shot || SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                          shot->pitch) != 0) {
            eng::Log::error("screenshot: cannot read the window's pixels (" + std::string(SDL_GetError()) + ")");
            return false;
        }
        source = shot.get();
    }
    if (IMG_SavePNG(source, png.c_str()) != 0) {
        eng::Log::error("screenshot: cannot write " + png.string() + " (" + IMG_GetError() + ")");
        return false;
    }
    eng::Log::info("screenshot: " + png.string() + " (" + std::to_string(source->w) + "x" +
                   std::to_string(source->h) + ")");
    return true;
}

void SdlRenderer::submit() {
    if (m_geometry.empty()) return;
    const auto& v = m_geometry.vertices();
    auto draw = [&](const std::vector<int>& indices, SDL_BlendMode blend, double area) {
        if (indices.empty()) return;
        SDL_RenderGeometry(m_renderer.get(), nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                           static_cast<int>(indices.size()));
        m_tally.call(nullptr, blend);
        m_tally.cover(bounds(v), area);
    };
    // Untextured geometry blends by the renderer's draw mode.
    const double solidArea = trianglesArea(v, m_geometry.solidIndices());
    // The arguments are evaluated before draw runs, so drawBlend has already set the mode when
    // SDL_RenderGeometry is called. The inside goes first, then the fringes, which always blend
    // because they fade to transparent.
    draw(m_geometry.solidIndices(), drawBlend(m_geometry.solidIsOpaque(), solidArea), solidArea);
    draw(m_geometry.softIndices(), drawBlend(false, 0.0), trianglesArea(v, m_geometry.softIndices()));
    // The next shape reuses the same lists and must not find this one in them.
    m_geometry.clear();
}

// Chooses the mode and remembers it in m_lastBlend, but does not tell SDL: drawBlend sets it on
// the renderer for shapes, image() on the texture.
SDL_BlendMode SdlRenderer::blendFor(bool opaque, double area) {
    // An opaque draw looks the same either way, to the bit: blending it only
    // costs time, which grows with its pixels. Where a change of mode between
    // draws costs too (GL state), a small opaque draw keeps the mode of the
    // draw before it.
    if (!opaque) return m_lastBlend = SDL_BLENDMODE_BLEND;
    if (!m_blendSwitchesCost || area >= kUnblendedArea) return m_lastBlend = SDL_BLENDMODE_NONE;
    // A small opaque draw after a blended one is therefore blended, and after an unblended one it
    // is not.
    return m_lastBlend;
}

SDL_BlendMode SdlRenderer::drawBlend(bool opaque, double area) {
    const SDL_BlendMode blend = blendFor(opaque, area);
    SDL_SetRenderDrawBlendMode(m_renderer.get(), blend);
    return blend;
}

// Opacity is judged on the rounded byte: an alpha of 0.999 becomes 255 and counts as opaque.
SDL_BlendMode SdlRenderer::setFillColor(SDL_Color s, double area) {
    SDL_SetRenderDrawColor(m_renderer.get(), s.r, s.g, s.b, s.a);
    return drawBlend(s.a == 255, area);
}

void SdlRenderer::fillRect(const eng::Rect& r, eng::Color c) {
    // The negated comparisons turn away zero and negative sizes alike.
    if (clippedAway() || invisible(c) || !finiteRect(r) || !(r.w > 0.0f) || !(r.h > 0.0f)) return;
    const SDL_FRect f{r.x, r.y, r.w, r.h};
    const SDL_BlendMode blend = setFillColor(toSdl(c), static_cast<double>(f.w) * f.h);
    SDL_RenderFillRectF(m_renderer.get(), &f);
    m_tally.call(nullptr, blend);
    m_tally.cover(f, static_cast<double>(f.w) * f.h);
}

void SdlRenderer::fillRects(const eng::Rect* rects, std::size_t count, eng::Color c) {
    if (clippedAway() || invisible(c) || count == 0) return;
    m_rects.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const eng::Rect& r = rects[i];
        // Unusable rectangles are left out one by one, so the others are still drawn.
        if (finiteRect(r) && r.w > 0.0f && r.h > 0.0f) m_rects.push_back(SDL_FRect{r.x, r.y, r.w, r.h});
    }
    if (m_rects.empty()) return;
    // The batch has one colour and one mode, so its summed area decides: many small rectangles
    // together can reach the size at which blending is switched off.
    const SDL_BlendMode blend = setFillColor(toSdl(c), rectsArea(m_rects));
    SDL_RenderFillRectsF(m_renderer.get(), m_rects.data(), static_cast<int>(m_rects.size()));
    m_tally.call(nullptr, blend);
    for (const SDL_FRect& f : m_rects) m_tally.cover(f, static_cast<double>(f.w) * f.h);
}

void SdlRenderer::strokeRect(const eng::Rect& r, float thickness, eng::Color c) {
    if (!finiteRect(r) || !(r.w > 0.0f) || !(r.h > 0.0f) || !std::isfinite(thickness)) return;
    // The border lies inside the rectangle and is at most half its shorter side. For a 10 by 4
    // rectangle and thickness 3, t is 2: the top and bottom bars fill it, and the side bars get
    // height 0, which fillRect drops.
    const float t = std::min(thickness, std::min(r.w, r.h) * 0.5f);
    if (!(t > 0.0f)) return;
    fillRect({r.x, r.y, r.w, t}, c);
    fillRect({r.x, r.y + r.h - t, r.w, t}, c);
    // The side bars run only between the top and bottom ones; overlapping corners would come out
    // darker or denser with a translucent colour.
    fillRect({r.x, r.y + t, t, r.h - 2.0f * t}, c);
    fillRect({r.x + r.w - t, r.y + t, t, r.h - 2.0f * t}, c);
}

void SdlRenderer::fillRoundedRect(const eng::Rect& r, float radius, eng::Color c) {
    if (clippedAway() || invisible(c) || !finiteRect(r)) return;
    m_geometry.roundedRect(r, radius, toSdl(c));
    submit();
}

void SdlRenderer::fillCircle(eng::Vec2 centre, float radius, eng::Color c) {
    if (clippedAway() || invisible(c)) return;
    m_geometry.circle(centre, radius, toSdl(c));
    submit();
}

void SdlRenderer::fillRing(eng::Vec2 centre, float outerRadius, float innerRadius, float fill, eng::Color c) {
    if (clippedAway() || invisible(c)) return;
    m_geometry.ring(centre, outerRadius, innerRadius, fill, toSdl(c));
    submit();
}

void SdlRenderer::drawLine(eng::Vec2 a, eng::Vec2 b, float thickness, eng::Color c) {
    if (clippedAway() || invisible(c)) return;
    m_geometry.line(a, b, thickness, toSdl(c));
    submit();
}

void SdlRenderer::drawImage(const std::string& path, const eng::Rect& dest, float degrees, eng::Color tint) {
    image(path, dest, degrees, tint, false);
}

void SdlRenderer::drawImageMirrored(const std::string& path, const eng::Rect& dest, float degrees, eng::Color tint) {
    image(path, dest, degrees, tint, true);
}

void SdlRenderer::image(const std::string& path, const eng::Rect& dest, float degrees, eng::Color tint, bool mirrored) {
    if (clippedAway() || invisible(tint) || !finiteRect(dest) || !(dest.w > 0.0f) || !(dest.h > 0.0f)) return;
    bool opaque = false;
    SDL_Texture* texture = m_images->get(path, &opaque);
    // The cache returns null on every later call as well, so a picture that failed keeps showing
    // the placeholder.
    if (texture == nullptr) {
        placeholder(dest);
        return;
    }
    const SDL_Color t = toSdl(tint);
    // Tint, alpha and blend mode stay on the cached texture, which other draws of the same picture
    // share, so each draw has to set all of them again.
    SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(texture, t.a);
    const SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
    // The engine turns counter-clockwise on screen; SDL turns clockwise.
    const double angle = std::isfinite(degrees) ? -static_cast<double>(degrees) : 0.0;
    // An opaque picture drawn upright covers its rectangle: blending it would
    // change nothing. Turned, its corners must stay see-through.
    const SDL_BlendMode blend = blendFor(opaque && t.a == 255 && angle == 0.0, static_cast<double>(dst.w) * dst.h);
    SDL_SetTextureBlendMode(texture, blend);
    // The null source takes the whole picture, and the null centre turns it about the middle of
    // dst.
    SDL_RenderCopyExF(m_renderer.get(), texture, nullptr, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    m_tally.call(texture, blend);
    m_tally.cover(dst, static_cast<double>(dst.w) * dst.h);
}

// Built from the ordinary draws, so clipping, blending and the tally apply as usual. The line
// width is 6% of the shorter side, held between 1 and 4 pixels: 50 gives 3, 200 gives 4, 10 gives
// 1.
void SdlRenderer::placeholder(const eng::Rect& dest) {
    fillRect(dest, eng::Color(1.0f, 0.0f, 1.0f, 0.85f));
    const float t = std::clamp(std::min(dest.w, dest.h) * 0.06f, 1.0f, 4.0f);
    const eng::Color ink(0.1f, 0.0f, 0.1f, 1.0f);
    strokeRect(dest, t, ink);
    drawLine({dest.x, dest.y}, {dest.x + dest.w, dest.y + dest.h}, t, ink);
    drawLine({dest.x + dest.w, dest.y}, {dest.x, dest.y + dest.h}, t, ink);
}

void SdlRenderer::drawText(const std::string& utf8, const eng::Rect& box, const eng::TextStyle& style) {
    if (clippedAway() || !finiteRect(box)) return;
    m_text->draw(utf8, box, style);
    m_lastBlend = SDL_BLENDMODE_BLEND; // text always blends
}

eng::Vec2 SdlRenderer::measureText(const std::string& utf8, float size) { return m_text->measure(utf8, size); }

// Each entry on the stack is already cut to the one below it, so the top alone is the clip in
// force. With 0,0 100x100 on top, pushing 80,0 50x50 stores 80,0 20x50. A rectangle that is not
// finite becomes an empty clip, and an entry is pushed in every case, so each push still pairs
// with one popClip.
void SdlRenderer::pushClip(const eng::Rect& r) {
    SDL_Rect next = finiteRect(r) ? pixelRect(r) : SDL_Rect{0, 0, 0, 0};
    if (!m_clips.empty()) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&m_clips.back(), &next, &both) == SDL_TRUE) {
            next = both;
        } else {
            // Without overlap the clip is empty, and it stays so for whatever is pushed above it,
            // since nothing intersects an empty rectangle.
            next = SDL_Rect{next.x, next.y, 0, 0};
        }
    }
    m_clips.push_back(next);
    applyClip();
}

void SdlRenderer::popClip() {
    assert(!m_clips.empty() && "popClip without pushClip");
    // Where asserts are compiled out, a surplus pop is ignored.
    if (m_clips.empty()) return;
    m_clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (m_clips.empty()) {
        m_clipEmpty = false;
        SDL_RenderSetClipRect(m_renderer.get(), nullptr);
        return;
    }
    const SDL_Rect& top = m_clips.back();
    // An empty clip draws nothing; SDL would read a zero-sized rectangle as "no clip".
    m_clipEmpty = top.w <= 0 || top.h <= 0;
    // For an empty clip SDL keeps the rectangle set before, so a draw method has to ask
    // clippedAway() before it draws.
    if (!m_clipEmpty) SDL_RenderSetClipRect(m_renderer.get(), &top);
}

} // namespace sdl
