#pragma once
// The desktop's stand-in for the share sheet: the picture is saved under the
// user's pictures folder, the text goes on the clipboard, and the message box
// tells the player where both are. Closing the message counts as shared,
// since the player now holds everything a share would have sent.
#include <filesystem>

#include "engine/services/ShareSheet.h"

namespace game {

class DesktopShareSheet final : public eng::IShareSheet {
public:
    void share(const std::string& subject, const std::string& body, const std::string& imagePath,
               std::function<void(eng::ShareOutcome)> done) override;

    // $XDG_PICTURES_DIR, else ~/Pictures, else the temp folder.
    [[nodiscard]] static std::filesystem::path PicturesFolder();
    // The file the shared picture is saved as.
    static constexpr const char* SavedName = "Bazarcheh-share.png";
};

} // namespace game
