#pragma once
// Where a program's data folder is: named on the command line, named by an
// environment variable, or found at places relative to the executable. A
// folder qualifies when it is readable, carries the build's version stamp and
// holds every required entry, so a copied or moved installation finds its own
// data and never another version's or a half-copied one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct DataFolderSearch final {
    std::optional<std::string> flag;                    // named on the command line (--content-dir)
    std::optional<std::string> environment;             // the variable's value (empty counts as unset)
    std::string variableName;                           // for the messages
    std::optional<std::filesystem::path> executableDir; // where the running program is
    std::vector<std::filesystem::path> besideExecutable; // relative to executableDir, tried in order
    std::string stampFile;                              // a file holding the version the data belongs to
    std::string version;                                // what the stamp must say
    std::vector<std::string> required;                  // entries the folder must hold
    // False: a named folder only has to be a readable folder (a checker
    // reports what is wrong inside it); places beside the executable are
    // always checked in full.
    bool checkNamedFolder = true;
};

struct DataFolderChoice final {
    std::filesystem::path dir; // empty when no place qualifies
    std::string from;          // "--content-dir", the variable's name or "beside the executable"
    // When dir is empty: every place looked at and what was wrong there.
    std::vector<std::string> looked;
    std::string variableName;

    [[nodiscard]] bool found() const { return !dir.empty(); }
    // "no data folder found; looked at:", each place on a line of its own, and the way out.
    [[nodiscard]] std::string problem() const;
};

// What is wrong with `dir` for `search`: not there, not a folder, unreadable,
// no stamp or another version's, entries missing. Empty when it qualifies.
[[nodiscard]] std::vector<std::string> dataFolderProblems(const std::filesystem::path& dir, const DataFolderSearch& search);
// Only whether `dir` is a folder that can be read; empty when it is.
[[nodiscard]] std::string readableFolderProblem(const std::filesystem::path& dir);

[[nodiscard]] DataFolderChoice findDataFolder(const DataFolderSearch& search);

} // namespace eng
