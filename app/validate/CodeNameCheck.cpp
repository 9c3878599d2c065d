// Conversations the scene builders name in code: a companion's purchase talks,
// the tutorial's tips, the photo game's opening and closing. The loaders meet
// them only when the scene is played, so a deleted one went unnoticed until then.
#include <algorithm>
#include <fstream>

#include "app/validate/Checks.h"

namespace validate {

namespace fs = std::filesystem;

namespace {

bool pathChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '/' || c == '-';
}

bool isConversationPath(const std::string& p) {
    if (p.empty() || p.back() == '/') return false;
    return p.rfind("conversations/", 0) == 0 || (p.rfind("story/", 0) == 0 && p.find("/conversations/") != std::string::npos);
}

// The whole string literals of a line that name a conversation; one followed by
// '+' is the start of a name put together in code, and is left alone.
std::vector<std::string> conversationLiterals(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while ((i = line.find('"', i)) != std::string::npos) {
        std::size_t j = i + 1;
        while (j < line.size() && pathChar(line[j])) ++j;
        if (j < line.size() && line[j] == '"') {
            const std::string path = line.substr(i + 1, j - i - 1);
            std::size_t after = j + 1;
            while (after < line.size() && line[after] == ' ') ++after;
            const bool joined = after < line.size() && line[after] == '+';
            if (isConversationPath(path) && !joined) out.push_back(path);
            i = j + 1;
            continue;
        }
        i = j;
    }
    return out;
}

} // namespace

void CheckCodeConversations(const ContentModel& model, Problems& out) {
    for (const auto& [s, label] : SceneSources(model)) {
        std::ifstream in(s);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            for (const std::string& path : conversationLiterals(line)) {
                if (model.conversations.count(path) != 0) continue; // one that does not load is its loader's to report
                out.add(label + ":" + std::to_string(n), "\"" + path + "\"", "no such conversation '" + path + "'");
            }
        }
    }
}

} // namespace validate
