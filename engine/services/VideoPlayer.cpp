/*
 * Creates video players through an installed factory, falling back to one that opens any existing
 * file without decoding it here.
 */
#include "engine/services/VideoPlayer.h"

#include <filesystem>
#include <system_error>

namespace eng {

namespace {
VideoPlayers::Factory& factory() {
    static VideoPlayers::Factory f;
    return f;
}
} // namespace

bool TimeKeepingVideoPlayer::open(const std::string& file, std::string& error) {
    m_time = 0.0;
    std::error_code ec;
    // The error-code overload returns false instead of throwing when the path cannot be examined.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "there is no such file";
        m_open = false;
        return false;
    }
    m_open = true;
    return true;
}

void VideoPlayers::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<IVideoPlayer> VideoPlayers::create() {
    if (factory()) {
        // A factory may return null to decline.
        if (auto p = factory()()) return p;
    }
    return std::make_unique<TimeKeepingVideoPlayer>();
}

} // namespace eng
