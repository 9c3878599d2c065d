// Reads UTF-8 lines on standard input and writes each as the game shows it:
// presentation forms in display order, through the scene's Persian shaper.
//
//   echo 'سلام دنیا' | build/bin/shape
#include <cstring>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/text/PersianLang.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << "usage: shape < text.txt\n"
                         "Writes every UTF-8 line of standard input as the game draws it: Persian letters in\n"
                         "their joined presentation forms, in display order (left to right on screen).\n";
            return 0;
        }
        std::cerr << "shape: unknown argument '" << argv[i] << "' (try --help)\n";
        return 2;
    }

    eng::Log::setEcho(false);
    eng::Engine engine;
    engine.registerScene("Shape", [](eng::Scene& scene) { scene.createRoot("PersianLang").addComponent<PersianLang>(); });
    engine.loadSceneNow("Shape");
    engine.step(0.0f); // runs start(), which makes the shaper
    PersianLang* persian = PersianLang::Instance.get();
    if (persian == nullptr) {
        std::cerr << "shape: the Persian shaper did not start\n";
        return 1;
    }

    std::ios::sync_with_stdio(false);
    std::string line;
    bool first = true;
    while (std::getline(std::cin, line)) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3); // byte order mark
        first = false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::cout << persian->GetText(line) << '\n';
    }
    return std::cout.good() ? 0 : 1;
}
