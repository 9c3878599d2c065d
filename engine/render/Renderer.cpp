#include "engine/render/Renderer.h"

namespace eng {

Vec2 NullRenderer::measureText(const std::string& utf8, float size) {
    // Count code points, not bytes, so Persian text measures like Latin text.
    int n = 0;
    for (unsigned char ch : utf8) {
        if ((ch & 0xC0) != 0x80) ++n;
    }
    return {static_cast<float>(n) * size * 0.5f, size};
}

} // namespace eng
