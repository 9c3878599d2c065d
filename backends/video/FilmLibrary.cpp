#include "backends/video/FilmLibrary.h"

#include <dlfcn.h>

#include <filesystem>

#include <mutex>
#include <string>
#include <system_error>

#include "backends/video/FilmModuleEntry.h"
#include "engine/core/Log.h"

namespace video {
namespace {

// Exactly one of the two is set once loading ends: a null `make` comes with a non-empty `problem`.
struct Module {
    MakeFilmPlayerFn make = nullptr;
    std::string problem; // why it could not be loaded
};

// Follows Linux's link to the running binary, so the result doesn't depend on the working
// directory; empty when the link can't be read.
std::filesystem::path executableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// Loaded once, on first use; kept for the rest of the run (a film player's
// code must stay mapped while any player lives).
const Module& module() {
    static const Module m = [] {
        Module out;
        const std::filesystem::path folder = executableFolder();
        // For a program in /opt/game/bin, that folder is tried first, then the one under
        // /opt/game/lib.
        const std::filesystem::path candidates[] = {folder / kFilmModuleFile, folder.parent_path() / "lib" / "bazarcheh" / kFilmModuleFile};
        std::string tried;
        for (const std::filesystem::path& file : candidates) {
            std::error_code ec;
            // Only a missing file moves the search on; one that exists but fails to load ends it,
            // and its error is reported.
            if (!std::filesystem::exists(file, ec)) {
                tried += (tried.empty() ? "" : ", ") + file.string();
                continue;
            }
            // RTLD_NOW resolves every function here, so an unresolved one fails the load with a
            // reason instead of ending the process in mid-film.
            void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                const char* why = dlerror();
                out.problem = "cannot load " + file.string() + ": " + (why != nullptr ? why : "unknown error");
                return out;
            }
            out.make = reinterpret_cast<MakeFilmPlayerFn>(dlsym(handle, kMakeFilmPlayer));
            if (out.make == nullptr) out.problem = file.string() + " has no " + kMakeFilmPlayer;
            else eng::Log::info("films: loaded " + file.string());
            return out;
        }
        out.problem = std::string("the film module ") + kFilmModuleFile + " is not installed (looked at " + tried + ")";
        return out;
    }();
    return m;
}

// What the window plays when the module is missing: every film fails to open
// and says why.
class UnavailablePlayer final : public eng::IVideoPlayer {
public:
    explicit UnavailablePlayer(std::string why) : m_why(std::move(why)) {}
    bool open(const std::string& /*file*/, std::string& error) override {
        error = "films cannot be played: " + m_why;
        return false;
    }
    void stop() override {}
    void advance(double /*seconds*/) override {}
    void draw(eng::IRenderer& /*renderer*/, const eng::Rect& /*dest*/) override {}
    [[nodiscard]] double time() const override { return 0.0; }
    [[nodiscard]] double duration() const override { return 0.0; }
    [[nodiscard]] int framesShown() const override { return 0; }
    // True from the start, so a caller waiting for the film's end isn't held up.
    [[nodiscard]] bool finished() const override { return true; }
    [[nodiscard]] std::string failure() const override { return m_why; }

private:
    std::string m_why;
};

} // namespace

std::unique_ptr<eng::IVideoPlayer> FilmLibrary::makePlayer(SDL_Renderer* renderer, bool withSound) {
    const Module& m = module();
    if (m.make == nullptr) {
        static std::once_flag logged;
        std::call_once(logged, [&] { eng::Log::error("films: " + m.problem); });
        return std::make_unique<UnavailablePlayer>(m.problem);
    }
    std::unique_ptr<eng::IVideoPlayer> player(m.make(renderer, withSound ? 1 : 0));
    if (!player) return std::make_unique<UnavailablePlayer>("the film module made no player");
    return player;
}

} // namespace video
