/*
 * Shares by leaving the content where the player can pick it up: a picture copied to a folder and
 * text on the clipboard. A failed copy is logged and the text is still shared. The outcome is
 * reported through the message box's callback, or at once when no box exists.
 */
#include "game/services/DesktopShareSheet.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "game/text/PersianLang.h"
#include "game/ui/MessageBox.h"

namespace game {
namespace {
// Without a PersianLang instance the text is shown unshaped.
std::string shaped(const std::string& s) { return PersianLang::Instance ? PersianLang::Instance->GetText(s) : s; }
} // namespace

std::filesystem::path DesktopShareSheet::PicturesFolder() {
    // A variable that is set but empty counts as unset, so the next choice is tried.
    if (const char* x = std::getenv("XDG_PICTURES_DIR"); x != nullptr && *x != '\0') return x;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return std::filesystem::path(home) / "Pictures";
    return std::filesystem::temp_directory_path();
}

void DesktopShareSheet::share(const std::string& subject, const std::string& body, const std::string& imagePath,
                              std::function<void(eng::ShareOutcome)> done) {
    std::string saved;
    if (!imagePath.empty()) {
        // With an error code these calls report failure instead of throwing. One code serves both
        // steps: the copy runs only if the folder is there, and the check after it covers either
        // failure. saved stays empty then, which later drops the picture from the log and the box.
        std::error_code ec;
        const auto from = eng::Resources::root() / imagePath;
        const auto folder = PicturesFolder();
        std::filesystem::create_directories(folder, ec);
        // The name is fixed, so each share replaces the previous picture; without
        // overwrite_existing the second copy would fail.
        const auto to = folder / SavedName;
        if (!ec) std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) eng::Log::error("share: could not save the picture " + from.string() + " as " + to.string() + ": " + ec.message());
        else saved = to.string();
    }
    // Subject "A" and body "B" become two lines; an empty subject adds no blank line.
    eng::Services::clipboard().setText(subject.empty() ? body : subject + "\n" + body);
    eng::Log::info("share: desktop stand-in; text on the clipboard" + (saved.empty() ? std::string() : ", picture saved as " + saved));
    if (!MessageBox::Instance) {
        if (done) done(eng::ShareOutcome::Shared);
        return;
    }
    const std::string line1 = shaped("متن برای هم‌رسانی در حافظه کپی شد");
    // The whole path is in the log; the box names the folder and the file, which fit one line.
    const std::filesystem::path savedPath(saved);
    // A file in /home/u/Pictures is shown as "Pictures/" and its name.
    const std::string shortPath = (savedPath.parent_path().filename() / savedPath.filename()).string();
    const std::string line2 = saved.empty() ? std::string() : shaped("تصویر ذخیره شد: " + shortPath);
    MessageBox::Instance->ShowMessage(line1, line2, [done] {
        if (done) done(eng::ShareOutcome::Shared);
    });
}

} // namespace game
