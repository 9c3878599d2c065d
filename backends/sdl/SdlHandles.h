#pragma once
// Owning handles for SDL objects: each frees its object with the matching SDL
// call, so members declared in creation order are freed in the right order.
#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace sdl {

struct Deleter final {
    void operator()(SDL_Window* p) const noexcept;
    void operator()(SDL_Renderer* p) const noexcept;
    void operator()(SDL_Texture* p) const noexcept;
    void operator()(SDL_Surface* p) const noexcept;
    void operator()(TTF_Font* p) const noexcept;
    void operator()(Mix_Chunk* p) const noexcept;
};

template <class T>
using Ptr = std::unique_ptr<T, Deleter>;

// Keeps SDL_ttf initialised while any holder lives (TTF_Init counts callers).
class TtfLibrary final {
public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    [[nodiscard]] bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

} // namespace sdl
