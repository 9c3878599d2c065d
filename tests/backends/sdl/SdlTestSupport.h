#pragma once
// Shared helpers of the SDL backend tests: an off-screen renderer over a
// temporary content folder, and pixel probes of its surface.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backends/sdl/SdlRenderer.h"
#include "engine/resources/Resources.h"

namespace sdltest {

inline const eng::Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba pixel(SDL_Surface* s, int x, int y) {
    EXPECT_TRUE(x >= 0 && y >= 0 && x < s->w && y < s->h) << x << "," << y;
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

inline bool isBackground(const Rgba& p) { return p.r < 8 && p.g < 8 && p.b < 8; }

// Pixels in the rectangle that differ from the background.
inline int inkIn(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) n += isBackground(pixel(s, x, y)) ? 0 : 1;
    }
    return n;
}

// Bounds of the drawn pixels: {minX, minY, maxX, maxY}, or all -1 for none.
struct InkBox {
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
};
inline InkBox inkBox(SDL_Surface* s) {
    InkBox b;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (isBackground(pixel(s, x, y))) continue;
            if (b.x0 < 0 || x < b.x0) b.x0 = x;
            if (b.y0 < 0 || y < b.y0) b.y0 = y;
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
    }
    return b;
}

// A fresh temporary content folder for the test, made the content root for
// its lifetime.
class ContentRoot final {
public:
    explicit ContentRoot(const std::string& name) : m_old(eng::Resources::root()) {
        m_dir = std::filesystem::path(TEST_TMP_DIR) / name;
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        eng::Resources::setRoot(m_dir);
    }
    ~ContentRoot() { eng::Resources::setRoot(m_old); }
    ContentRoot(const ContentRoot&) = delete;
    ContentRoot& operator=(const ContentRoot&) = delete;
    [[nodiscard]] const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_old;
    std::filesystem::path m_dir;
};

// Sets (or, with nullptr, unsets) an environment variable for its scope.
class ScopedEnv final {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_had = true;
            m_old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name, m_old.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int kW = 200;
    static constexpr int kH = 200;

    void SetUp() override {
        renderer = sdl::SdlRenderer::createOffscreen(kW, kH, GAME_FONT_FILE);
        ASSERT_NE(renderer, nullptr);
        renderer->beginFrame(kBackground);
    }
    SDL_Surface* finish() {
        renderer->endFrame();
        return renderer->surface();
    }
    Rgba at(int x, int y) { return pixel(finish(), x, y); }

    std::unique_ptr<sdl::SdlRenderer> renderer;
};

} // namespace sdltest
