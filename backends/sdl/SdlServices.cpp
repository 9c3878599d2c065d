/*
 * Passes clipboard text and addresses to SDL and logs a warning when SDL fails to take them. An
 * address goes through isAllowed first, and one that fails there is logged and never reaches SDL.
 */
#include "backends/sdl/SdlServices.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "engine/core/Log.h"

namespace sdl {

void SdlClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) eng::Log::warning(std::string("clipboard: cannot set the text (") + SDL_GetError() + ")");
}

std::string SdlClipboard::text() {
    char* raw = SDL_GetClipboardText();
    if (raw == nullptr) return {};
    // SDL allocated the text, so it is copied and then released with SDL_free.
    std::string out(raw);
    SDL_free(raw);
    return out;
}

bool SdlUrlOpener::isAllowed(const std::string& url) {
    // Control characters never belong in an address.
    if (std::any_of(url.begin(), url.end(), [](unsigned char ch) { return ch < 0x20 || ch == 0x7F; })) return false;
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (scheme == "mailto") return colon + 1 < url.size();
    if (scheme != "http" && scheme != "https") return false;
    // A host must follow "//".
    return url.compare(colon + 1, 2, "//") == 0 && url.size() > colon + 3;
}

bool SdlUrlOpener::open(const std::string& url) {
    if (!isAllowed(url)) {
        eng::Log::warning("open URL refused (only http, https and mailto addresses are opened): " + url);
        return false;
    }
    eng::Log::info("open URL: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        eng::Log::warning(std::string("open URL failed (") + SDL_GetError() + "): " + url);
        return false;
    }
    return true;
}

} // namespace sdl
