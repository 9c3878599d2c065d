/*
 * Returns GAME_VERSION as a string, or "0.1.0" where the build defines none.
 */
#include "engine/core/Application.h"

#ifndef GAME_VERSION
#define GAME_VERSION "0.1.0"
#endif

namespace eng {

const std::string& Application::version() {
    static const std::string v = GAME_VERSION;
    return v;
}

} // namespace eng
