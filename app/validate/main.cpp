// validate-content: checks every asset of the game's content and every
// reference between them. Prints each problem on a line of its own
// ("file: field: reason") and a summary; exits 1 when there is a problem,
// 0 when there is none, 2 on bad usage.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/validate/ContentValidator.h"
#include "backends/sdl/BasePath.h"
#include "scenes/DataFolder.h"

namespace {

constexpr const char* kUsage =
    "usage: validate-content [--content-dir DIR] [--print-content-dir]\n"
    "  Checks the game's data (default: $BAZARCHEH_CONTENT_DIR, else the data installed beside\n"
    "  this program, as the game finds it).\n"
    "  Exit code: 0 no problem, 1 problems found, 2 bad usage or no data folder.\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "validate-content: %s\n%s", why.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<std::string> named;
    bool printDir = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--content-dir") {
            if (i + 1 >= argc) return usage("--content-dir needs a folder");
            named = argv[++i];
        } else if (a.rfind("--content-dir=", 0) == 0) {
            named = a.substr(14);
        } else if (a == "--print-content-dir") {
            printDir = true;
        } else {
            return usage("unknown argument '" + a + "'");
        }
    }
    if (named && named->empty()) return usage("--content-dir needs a folder");
    // A folder named here is checked whatever is in it: its stamp and its parts are problems like any other.
    eng::DataFolderSearch search = content::dataFolderSearch(named, sdl::executableFolder());
    search.checkNamedFolder = false;
    const eng::DataFolderChoice choice = eng::findDataFolder(search);
    if (!choice.found()) {
        std::fprintf(stderr, "validate-content: %s\n", choice.problem().c_str());
        return 2;
    }
    if (printDir) {
        std::printf("%s\n", choice.dir.string().c_str());
        return 0;
    }
    const std::string dir = choice.dir.string();

    const auto started = std::chrono::steady_clock::now();
    const validate::ContentValidator::Report report = validate::ContentValidator(dir).run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const validate::Problem& p : report.problems.all()) std::printf("%s\n", p.line().c_str());
    for (const validate::Problem& p : report.warnings.all()) std::printf("warning: %s\n", p.line().c_str());
    // Not a problem of the content: a kind of asset the validator has not learnt to read yet.
    for (const std::string& f : report.unowned) std::fprintf(stderr, "validate-content: note: %s: no loader known for it; checked as JSON only\n", f.c_str());
    std::size_t n = report.problems.size();
    for (const std::string& p : eng::dataFolderProblems(choice.dir, search)) {
        std::printf("%s: %s\n", dir.c_str(), p.c_str());
        ++n;
    }
    std::printf("validate-content: %zu problem%s in %zu assets of %s (%.2f s)\n", n, n == 1 ? "" : "s", report.assets, dir.c_str(),
                seconds);
    return n == 0 ? 0 : 1;
}
