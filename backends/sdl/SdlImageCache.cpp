/*
 * Looks up a texture by its content path and, on the first request only, finds the PNG, decodes it
 * to a surface and uploads that to the renderer. Each failure falls through to the same insertion
 * with a null texture.
 */
#include "backends/sdl/SdlImageCache.h"

#include <SDL_image.h>

#include "backends/sdl/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace sdl {

SDL_Texture* ImageCache::get(const std::string& resourcePath) {
    auto it = m_textures.find(resourcePath);
    if (it != m_textures.end()) return it->second.get();

    Ptr<SDL_Texture> texture;
    const ContentFile found = resolveContentFile(eng::Resources::root(), resourcePath, {".png"});
    if (found.file.empty()) {
        eng::Log::warning("image '" + resourcePath + "': " + found.error + "; drawing a placeholder");
    } else {
        // The surface is only needed for the upload and is freed at the end of this block.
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
            }
        }
    }
    // Taken before the move empties texture. The cache keeps ownership, so callers must not free
    // the pointer or use it after clear().
    SDL_Texture* raw = texture.get();
    m_textures.emplace(resourcePath, std::move(texture));
    return raw;
}

} // namespace sdl
