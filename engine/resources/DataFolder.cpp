/*
 * Picks the game's data folder and collects readable reasons for each place it turns down.
 * Candidates go through one shared check, which fills either the chosen folder or the list of
 * places looked at. A named folder ends the search whether or not it passes; otherwise the places
 * beside the executable are tried in order and the first that passes wins. Failures come back as
 * text, which problem() joins into one message.
 */
#include "engine/resources/DataFolder.h"

#include <fstream>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;
namespace {

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

} // namespace

// Tests for not_found before the error code, because a missing path may also set the code and
// would then get the vaguer message.
std::string readableFolderProblem(const fs::path& dir) {
    std::error_code ec;
    const fs::file_status st = fs::status(dir, ec);
    if (st.type() == fs::file_type::not_found) return "no such folder";
    if (ec) return "cannot look at it: " + ec.message();
    if (st.type() != fs::file_type::directory) return "not a folder";
    // Opening the listing is the real test of readability: a folder can be looked up and still
    // refuse to be listed.
    fs::directory_iterator it(dir, ec);
    if (ec) return "cannot read it: " + ec.message();
    return {};
}

std::vector<std::string> dataFolderProblems(const fs::path& dir, const DataFolderSearch& search) {
    // Stops at this one reason, since the stamp and every required entry would otherwise be
    // reported too.
    if (std::string why = readableFolderProblem(dir); !why.empty()) return {why};
    std::vector<std::string> problems;
    std::ifstream stamp(dir / search.stampFile, std::ios::binary);
    if (!stamp) {
        problems.push_back("no " + search.stampFile + " file (not the game's data, or an incomplete copy)");
    } else {
        // A stamp is one short line; reading more would only let a wrong file cost time.
        std::string text(64, '\0');
        stamp.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file shorter than 64 bytes fails the stream but still delivers its bytes, so gcount()
        // gives the length: "1.4\r\n" reads 5 and trims to "1.4".
        text.resize(static_cast<std::size_t>(stamp.gcount()));
        const std::string found = trimmed(text);
        if (found != search.version) problems.push_back("the data of version '" + found + "', but this is version " + search.version);
    }
    std::string missing;
    std::error_code ec;
    for (const std::string& entry : search.required) {
        // With an error code exists() does not throw, and an entry that cannot be examined counts
        // as missing.
        if (fs::exists(dir / entry, ec)) continue;
        missing += missing.empty() ? entry : ", " + entry;
    }
    if (!missing.empty()) problems.push_back("incomplete: " + missing + " missing");
    return problems;
}

std::string DataFolderChoice::problem() const {
    std::string s = "no data folder found; looked at:";
    for (const std::string& l : looked) s += "\n  " + l;
    s += "\n(install the game's data, or name its folder with --content-dir or " + variableName + ")";
    return s;
}

DataFolderChoice findDataFolder(const DataFolderSearch& search) {
    DataFolderChoice choice;
    choice.variableName = search.variableName;
    auto tryPlace = [&](const fs::path& dir, const std::string& from, bool full) {
        std::vector<std::string> problems;
        if (full) {
            problems = dataFolderProblems(dir, search);
        } else if (std::string why = readableFolderProblem(dir); !why.empty()) {
            problems.push_back(why);
        }
        if (problems.empty()) {
            // Only the text of the path is tidied, so "bin/../data" becomes "data".
            choice.dir = dir.lexically_normal();
            choice.from = from;
            return true;
        }
        std::string line = dir.lexically_normal().string() + " (" + from + "): ";
        for (std::size_t i = 0; i < problems.size(); ++i) line += (i == 0 ? "" : "; ") + problems[i];
        choice.looked.push_back(line);
        return false;
    };
    // A folder the player named is the only one tried: falling back on another
    // would hide the mistake and play other data than asked for.
    if (search.flag) {
        tryPlace(*search.flag, "--content-dir", search.checkNamedFolder);
        return choice;
    }
    // An empty variable falls through to the executable's places, while a flag that is present but
    // empty is still tried and turned down.
    if (search.environment && !search.environment->empty()) {
        tryPlace(*search.environment, search.variableName, search.checkNamedFolder);
        return choice;
    }
    if (!search.executableDir) {
        // Recorded as a place so that problem() has a reason to show.
        choice.looked.push_back("beside the executable: its folder is unknown on this system");
        return choice;
    }
    for (const fs::path& rel : search.besideExecutable)
        if (tryPlace(*search.executableDir / rel, "beside the executable", true)) return choice;
    return choice;
}

} // namespace eng
