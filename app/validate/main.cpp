// validate-content: checks every asset of the game's content and every
// reference between them. Prints each problem on a line of its own
// ("file: field: reason") and a summary; exits 1 when there is a problem,
// 0 when there is none, 2 on bad usage.
#include <cstdio>
#include <string>

#include "app/validate/ContentValidator.h"

namespace {

constexpr const char* kUsage =
    "usage: validate-content [--content-dir DIR]\n"
    "  Checks the game's content (default: the content folder of the source tree).\n"
    "  Exit code: 0 no problem, 1 problems found, 2 bad usage.\n";

} // namespace

int main(int argc, char** argv) {
    std::string dir = GAME_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--content-dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (a.rfind("--content-dir=", 0) == 0) {
            dir = a.substr(14);
        } else {
            std::fprintf(stderr, "validate-content: unknown argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "validate-content: --content-dir needs a folder\n%s", kUsage);
        return 2;
    }
    const validate::ContentValidator::Report report = validate::ContentValidator(dir).run();
    for (const validate::Problem& p : report.problems.all()) std::printf("%s\n", p.line().c_str());
    const std::size_t n = report.problems.size();
    std::printf("validate-content: %zu asset%s read in %s, %zu problem%s\n", report.assets, report.assets == 1 ? "" : "s", dir.c_str(), n,
                n == 1 ? "" : "s");
    return n == 0 ? 0 : 1;
}
