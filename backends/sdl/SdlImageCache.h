#pragma once
// Textures of PNG files by content path, loaded once. A file that is missing or
// unreadable is logged once and remembered, so the renderer can draw its
// placeholder every frame without touching the disk again.
#include <string>
#include <unordered_map>

#include "backends/sdl/SdlHandles.h"

namespace sdl {

class ImageCache final {
public:
    explicit ImageCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

    // The texture of the image, or nullptr when it can't be had. `opaque`, when
    // given, tells whether every pixel of it is fully opaque.
    [[nodiscard]] SDL_Texture* get(const std::string& resourcePath, bool* opaque = nullptr);
    [[nodiscard]] std::size_t size() const { return m_textures.size(); }
    void clear() { m_textures.clear(); }

private:
    SDL_Renderer* m_renderer;
    struct Entry {
        Ptr<SDL_Texture> texture; // null: failed, already logged
        bool opaque = false;
    };
    std::unordered_map<std::string, Entry> m_textures;
};

} // namespace sdl
