#include <algorithm>
#include <fstream>

#include "app/validate/Checks.h"
#include "app/validate/MediaProbe.h"

namespace validate {

namespace fs = std::filesystem;

namespace {

void walk(const nlohmann::json& node, const std::string& field, const std::string& file, MediaProbe& probe, Problems& out) {
    if (node.is_string()) {
        const std::string value = node.get<std::string>();
        if (!MediaProbe::KindOf(value)) return;
        if (std::string why = probe.problem(value); !why.empty()) out.add(file, field.empty() ? "(root)" : field, why);
    } else if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // Skips the whole value, nested objects and arrays included.
            if (it.key() == "comment") continue;
            walk(it.value(), field.empty() ? it.key() : field + "." + it.key(), file, probe, out);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) walk(node[i], field + "[" + std::to_string(i) + "]", file, probe, out);
    }
}

bool pathChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '/' || c == '-';
}

// The string literals of a line that are a media path: a letter, digit or
// underscore, then letters, digits and _./-, ending in a media file's
// extension. (Written out by hand: std::regex at -O1 makes GCC warn inside
// its own headers.)
std::vector<std::string> mediaLiterals(const std::string& line) {
    static const std::string kExtensions[] = {".png", ".jpg", ".wav", ".ogg", ".webm", ".mp4"};
    std::vector<std::string> out;
    std::size_t i = 0;
    while ((i = line.find('"', i)) != std::string::npos) {
        std::size_t j = i + 1;
        while (j < line.size() && pathChar(line[j])) ++j;
        if (j < line.size() && line[j] == '"' && j > i + 1 && line[i + 1] != '.' && line[i + 1] != '/' && line[i + 1] != '-') {
            const std::string path = line.substr(i + 1, j - i - 1);
            for (const std::string& ext : kExtensions) {
                if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0) {
                    out.push_back(path);
                    i = j; // the closing quote cannot open the next literal
                    break;
                }
            }
        }
        ++i;
    }
    return out;
}

// Media the scene builders name in code: every string literal that is a path to one.
void scanSource(const fs::path& source, const std::string& label, MediaProbe& probe, Problems& out) {
    std::ifstream in(source);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        for (const std::string& path : mediaLiterals(line)) {
            if (std::string why = probe.problem(path); !why.empty()) out.add(label + ":" + std::to_string(n), "\"" + path + "\"", why);
        }
    }
}

} // namespace

void CheckMedia(const ContentModel& model, Problems& out) {
    MediaProbe probe(model.root);
    for (const auto& [file, doc] : model.documents) walk(doc, "", file, probe, out);
    // An installed data folder has no builders beside it; then only the scenes' own media list below is checked.
    for (const auto& [file, label] : SceneSources(model)) scanSource(file, label, probe, out);
    // What the scenes use beyond that: paths the builders put together from parts.
    for (const ContentModel::SceneMedia& m : model.sceneMedia) {
        if (probe.seen(m.path) || !MediaProbe::KindOf(m.path)) continue;
        if (std::string why = probe.problem(m.path); !why.empty()) out.add("scene '" + m.scene + "'", m.object, why);
    }
}

std::vector<std::pair<fs::path, std::string>> SceneSources(const ContentModel& model) {
    fs::path root = model.root;
    if (root.filename().empty()) root = root.parent_path();
    const fs::path builders = root.parent_path() / "scenes";
    std::vector<fs::path> sources;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(builders, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        if (it->is_regular_file() && (p.extension() == ".cpp" || p.extension() == ".h")) sources.push_back(p);
    }
    std::sort(sources.begin(), sources.end());
    std::vector<std::pair<fs::path, std::string>> out;
    for (const fs::path& s : sources) out.emplace_back(s, "scenes/" + fs::relative(s, builders).generic_string());
    return out;
}

} // namespace validate
