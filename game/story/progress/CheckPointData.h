#pragma once
// The recorded game events of one episode, entry by checkpoint. Content: a
// JSON asset under content/ that only changes at run time while recording.
#include <memory>
#include <string>
#include <vector>

namespace eng {
class JsonReader;
}

namespace game {

class CheckPointData final {
public:
    struct CPD {
        std::string Name; // asset Name + "_C_" + CheckPointIndex
        int CheckPointIndex = 0;
        std::vector<std::string> Events;
    };

    std::string Name;
    bool Recording = false;
    std::vector<CPD> Datas;
    // Events the story does not need (a talk the player may have or not).
    // Authored, never recorded: they belong to no checkpoint, so a player who
    // skips one or has it late neither seems to skip a checkpoint nor goes
    // back. Each player's own are kept in the store instead (StoryData).
    std::vector<std::string> Optional;
    // The episode this asset belongs to (checked against the episode table).
    std::string Episode;
    // Where Save writes; empty for an asset built in code.
    std::string ResourcePath;

    [[nodiscard]] bool IsOptional(const std::string& eventName) const;
    // Records `eventName` at checkpoint `c` unless it is optional or recorded
    // anywhere already. True when the asset changed.
    bool AddEvent(int checkPointIndex, const std::string& eventName);
    // Every event of the entries before `checkPointIndex`, in list order.
    [[nodiscard]] std::vector<std::string> GetEvents(int checkPointIndex) const;
    [[nodiscard]] std::vector<std::string> GetAllEvents() const;

    // Reads an asset; problems are appended to `errors` as "file: field: problem".
    [[nodiscard]] static CheckPointData Parse(const eng::JsonReader& r);
    // Loads content/<resourcePath>.json. On any problem the errors are logged
    // and an empty asset is returned (the street then opens with no recorded events).
    [[nodiscard]] static std::shared_ptr<CheckPointData> Load(const std::string& resourcePath, std::vector<std::string>* errors = nullptr);
    [[nodiscard]] std::string ToJson() const;
    // Writes the asset beside itself and renames it over the old file, so a
    // crash never leaves a half-written asset. False (logged) on failure.
    bool Save() const;
};

} // namespace game
