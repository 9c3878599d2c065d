#include "engine/core/Application.h"

// The one version of a build comes from the top-level project().
#ifndef GAME_VERSION
#error "GAME_VERSION is set by the build"
#endif

namespace eng {

const std::string& Application::version() {
    static const std::string v = GAME_VERSION;
    return v;
}

} // namespace eng
