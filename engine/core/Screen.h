#pragma once
// Size of the drawing surface in pixels, set by the backend.
namespace eng {

namespace detail {
struct ScreenState {
    int w = 1280;
    int h = 720;
};
} // namespace detail

class Screen final {
public:
    [[nodiscard]] static int width() { return s.w; }
    [[nodiscard]] static int height() { return s.h; }
    [[nodiscard]] static float aspect() { return s.h > 0 ? static_cast<float>(s.w) / static_cast<float>(s.h) : 1.0f; }
    static void setSize(int w, int h) {
        s.w = w > 0 ? w : 1;
        s.h = h > 0 ? h : 1;
    }

private:
    static inline detail::ScreenState s{};
};

} // namespace eng
