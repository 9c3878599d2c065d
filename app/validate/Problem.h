#pragma once
// One thing wrong with the content: where it is and why it is wrong.
#include <string>
#include <vector>

namespace validate {

struct Problem final {
    // Relative to the content folder ("story/E01/Street.json"), or a source
    // file and its line ("story/StoryCityScene.cpp:146").
    std::string file;
    // The field inside it ("Points[3].Jobs[0].Conversation"); "(root)" for the whole file.
    std::string field;
    std::string reason;

    [[nodiscard]] std::string line() const { return file + ": " + field + ": " + reason; }
    bool operator==(const Problem&) const = default;
};

// Problems in the order they were found; a repeat of one already listed is dropped.
class Problems final {
public:
    void add(Problem p);
    void add(std::string file, std::string field, std::string reason) { add(Problem{std::move(file), std::move(field), std::move(reason)}); }
    // A loader's message ("<root>/a/b.json: field 'X.Y': reason", or one
    // without a field) as a problem of the file it names, relative to `root`.
    void addLoaderMessage(const std::string& message, const std::string& root);

    [[nodiscard]] const std::vector<Problem>& all() const { return m_all; }
    [[nodiscard]] bool empty() const { return m_all.empty(); }
    [[nodiscard]] std::size_t size() const { return m_all.size(); }

private:
    std::vector<Problem> m_all;
};

} // namespace validate
