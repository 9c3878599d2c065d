/*
 * Loads each picture once, keeps its texture by content path, and works out whether the picture is
 * fully opaque so that the renderer can skip blending for it. get() answers from the map when it
 * can; otherwise it finds the file, decodes it, uploads it and scans the decoded surface. A
 * failure at any of those steps is stored as a null texture, so it is logged just once until
 * clear().
 */
#include "backends/sdl/SdlImageCache.h"

#include <SDL_image.h>

#include "backends/sdl/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace sdl {
namespace {

// True when no pixel of the picture lets anything through.
bool everyPixelOpaque(SDL_Surface* surface) {
    Uint32 key = 0;
    // SDL_GetColorKey returns 0 when a colour key is set; the keyed pixels become transparent in
    // the texture, so such a picture counts as see-through.
    if (SDL_GetColorKey(surface, &key) == 0) return false;
    // Without alpha bits nothing can be see-through, unless there is a palette, whose entries may
    // carry alpha of their own.
    if (surface->format->Amask == 0 && surface->format->palette == nullptr) return true;
    Ptr<SDL_Surface> argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFFu) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(argb.get());
    return opaque;
}

} // namespace

SDL_Texture* ImageCache::get(const std::string& resourcePath, bool* opaque) {
    auto it = m_textures.find(resourcePath);
    if (it != m_textures.end()) {
        if (opaque != nullptr) *opaque = it->second.opaque;
        return it->second.texture.get();
    }

    Ptr<SDL_Texture> texture;
    bool allOpaque = false;
    const ContentFile found = resolveContentFile(eng::Resources::root(), resourcePath, {".png"});
    if (found.file.empty()) {
        eng::Log::warning("image '" + resourcePath + "': " + found.error + "; drawing a placeholder");
    } else {
        Ptr<SDL_Surface> surface(IMG_Load(found.file.c_str()));
        if (!surface) {
            eng::Log::warning("image '" + resourcePath + "': cannot read " + found.file.string() + " (" + IMG_GetError() +
                              "); drawing a placeholder");
        } else {
            texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
            if (!texture) {
                eng::Log::warning("image '" + resourcePath + "': cannot make a texture (" + SDL_GetError() +
                                  "); drawing a placeholder");
            } else {
                SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
                allOpaque = everyPixelOpaque(surface.get());
            }
        }
    }
    // Taken before the move below empties the local handle; the cache keeps ownership.
    SDL_Texture* raw = texture.get();
    m_textures.emplace(resourcePath, Entry{std::move(texture), allOpaque});
    if (opaque != nullptr) *opaque = allOpaque;
    return raw;
}

} // namespace sdl
