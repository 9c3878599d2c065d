#pragma once
// The system clipboard and URL opening through SDL. Both need SDL video, so
// the game installs them only while it has a window.
#include <string>

#include "engine/services/Services.h"

namespace sdl {

class SdlClipboard final : public eng::IClipboard {
public:
    void setText(const std::string& text) override;
    [[nodiscard]] std::string text() override;
};

// Opens web and mail addresses with the desktop's handler. Addresses of any
// other scheme (file:, javascript:, a program's own scheme...) are refused and
// logged: they may come from remote configuration, and opening them could
// start arbitrary programs or reveal local files.
class SdlUrlOpener final : public eng::IUrlOpener {
public:
    bool open(const std::string& url) override;
    [[nodiscard]] static bool isAllowed(const std::string& url);
};

} // namespace sdl
