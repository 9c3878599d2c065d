#pragma once
// Reading back what an off-screen SDL renderer drew, for screenshot tests.
#include <algorithm>
#include <cstring>
#include <tuple>

#include <SDL.h>

#include "engine/core/Math.h"

namespace testsupport {

struct Rgb {
    int r, g, b;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

inline Rgb pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// How many pixels of the screen rectangle pass the colour test.
template <class Pred>
int countPixels(SDL_Surface* s, const eng::Rect& r, Pred pred) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(s->h, static_cast<int>(r.y + r.h)); ++y) {
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(s->w, static_cast<int>(r.x + r.w)); ++x) {
            if (pred(pixel(s, x, y))) ++n;
        }
    }
    return n;
}

} // namespace testsupport
