// validate-content: checks every asset of the game's content and every
// reference between them. Prints each problem on a line of its own
// ("file: field: reason") and a summary; exits 1 when there is a problem,
// 0 when there is none, 2 on bad usage.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/validate/ContentValidator.h"

namespace {

constexpr const char* kUsage =
    "usage: validate-content [--content-dir DIR]\n"
    "  Checks the game's content (default: the content folder of the source tree).\n"
    "  Exit code: 0 no problem, 1 problems found, 2 bad usage.\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "validate-content: %s\n%s", why.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string dir = GAME_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--content-dir") {
            if (i + 1 >= argc) return usage("--content-dir needs a folder");
            dir = argv[++i];
        } else if (a.rfind("--content-dir=", 0) == 0) {
            dir = a.substr(14);
        } else {
            return usage("unknown argument '" + a + "'");
        }
    }
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return usage("'" + dir + "' is not a folder");

    const auto started = std::chrono::steady_clock::now();
    const validate::ContentValidator::Report report = validate::ContentValidator(dir).run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const validate::Problem& p : report.problems.all()) std::printf("%s\n", p.line().c_str());
    // Not a problem of the content: a kind of asset the validator has not learnt to read yet.
    for (const std::string& f : report.unowned) std::fprintf(stderr, "validate-content: note: %s: no loader known for it; checked as JSON only\n", f.c_str());
    const std::size_t n = report.problems.size();
    std::printf("validate-content: %zu problem%s in %zu assets of %s (%.2f s)\n", n, n == 1 ? "" : "s", report.assets, dir.c_str(),
                seconds);
    return n == 0 ? 0 : 1;
}
