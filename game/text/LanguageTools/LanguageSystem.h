#pragma once
// Holds the scene's view of the word tables.
#include "engine/core/Component.h"
#include "game/text/LanguageTools/StringTable.h"

namespace LanguageTools {

class LanguageSystem final : public eng::Component {
public:
    void start() override { MyStringTable = &StringTable::Instance(); }

    // Not owned: the table lives for the whole run.
    StringTable* MyStringTable = nullptr;
};

} // namespace LanguageTools
