#include "scenes/DataFolder.h"

#include <cstdlib>

#include "engine/core/Application.h"

namespace content {

eng::DataFolderSearch dataFolderSearch(std::optional<std::string> flag, std::optional<std::filesystem::path> executableDir) {
    eng::DataFolderSearch s;
    s.flag = std::move(flag);
    if (const char* env = std::getenv(kDataFolderVariable); env != nullptr) s.environment = env;
    s.variableName = kDataFolderVariable;
    s.executableDir = std::move(executableDir);
    s.besideExecutable = {std::filesystem::path("..") / "share" / "bazarcheh", std::filesystem::path("..") / ".." / "content"};
    s.stampFile = "VERSION";
    s.version = eng::Application::version();
    // What the game reads before the menu shows: without these it is no data
    // folder (a copy stopped half way, or a folder of something else).
    s.required = {"DataBases/CurrencyDB.json", "LanguageSystem/StringTable.json", "fonts/Amiri-Regular.ttf",
                  "online/OnlineSettings.json", "story/Story_Database.json", "market/Layout.json",
                  "anim", "audio", "conversations", "dialogue", "economy", "menu"};
    return s;
}

} // namespace content
