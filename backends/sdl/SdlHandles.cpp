/*
 * Pairs each SDL type with its own release call, chosen by overload on the pointer type, and ties
 * SDL_ttf's start and stop to an object's lifetime.
 */
#include "backends/sdl/SdlHandles.h"

#include "engine/core/Log.h"

namespace sdl {

void Deleter::operator()(SDL_Window* p) const noexcept { SDL_DestroyWindow(p); }
void Deleter::operator()(SDL_Renderer* p) const noexcept { SDL_DestroyRenderer(p); }
void Deleter::operator()(SDL_Texture* p) const noexcept { SDL_DestroyTexture(p); }
void Deleter::operator()(SDL_Surface* p) const noexcept { SDL_FreeSurface(p); }
void Deleter::operator()(TTF_Font* p) const noexcept { TTF_CloseFont(p); }
void Deleter::operator()(Mix_Chunk* p) const noexcept { Mix_FreeChunk(p); }

TtfLibrary::TtfLibrary() {
    m_ok = TTF_Init() == 0;
    if (!m_ok) eng::Log::error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
    // A failed TTF_Init() is not matched with a quit, so other holders' count stays right.
    if (m_ok) TTF_Quit();
}

} // namespace sdl
