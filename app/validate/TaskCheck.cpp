/*
 * Checks the episode table as raw JSON and reports titles, checkpoint tasks and recorded-events
 * paths that are missing or unusable. Defaults passed to value() send a missing key down the same
 * path as an empty one.
 */
#include <filesystem>

#include "app/validate/Checks.h"
#include "app/validate/StreetEvents.h"

namespace validate {

namespace {

// An empty string counts as blank too, since the search then finds nothing.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

void CheckTasks(const ContentModel& model, Problems& out) {
    const auto doc = model.documents.find(model.storyFile);
    if (doc == model.documents.end()) {
        out.add(model.storyFile, "(root)", "the episode table is missing");
        return;
    }
    if (!doc->second.is_object()) return; // the loader says what is wrong with it
    const nlohmann::json episodes = doc->second.value("Episodes", nlohmann::json::array());
    // The array test guards the indexing: a JSON object also has a size, but asking it for a
    // numbered element throws.
    for (std::size_t e = 0; episodes.is_array() && e < episodes.size(); ++e) {
        const nlohmann::json& ep = episodes[e];
        // value() throws on anything but an object, so other entries are passed over.
        if (!ep.is_object()) continue;
        const std::string where = Index("Episodes", e);
        const nlohmann::json title = ep.value("Title", nlohmann::json(""));
        if (!title.is_string() || blank(title.get<std::string>()))
            out.add(model.storyFile, where + ".Title", "the chapter page would list the episode without a name: an episode needs a title");
        const nlohmann::json checkpoints = ep.value("CheckPoints", nlohmann::json::array());
        for (std::size_t c = 0; checkpoints.is_array() && c < checkpoints.size(); ++c) {
            const nlohmann::json& cp = checkpoints[c];
            // A checkpoint that is not an object becomes an empty task and is reported below.
            const nlohmann::json task = cp.is_object() ? cp.value("InGameTask", nlohmann::json("")) : nlohmann::json("");
            if (!task.is_string() || blank(task.get<std::string>())) {
                out.add(model.storyFile, Index(where + ".CheckPoints", c) + ".InGameTask", "the task board would be empty: a checkpoint needs a task");
            }
        }
        const nlohmann::json data = ep.value("Data", nlohmann::json(""));
        // A path of another type is treated as none, which keeps the file test for real strings.
        const std::string path = data.is_string() ? data.get<std::string>() : "";
        if (path.empty()) {
            out.add(model.storyFile, where + ".Data", "the episode names no recorded events (a CheckPoints asset)");
        } else if (!std::filesystem::is_regular_file(model.root / ContentModel::fileOf(path))) {
            out.add(model.storyFile, where + ".Data", "no such recorded-events asset '" + path + "'");
        }
    }
}

} // namespace validate
