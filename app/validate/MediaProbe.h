#pragma once
// Opens images, sounds and films the way the game's backends do and says
// what is wrong with one; each file is opened once.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace validate {

class MediaProbe final {
public:
    enum class Kind { Image, Sound, Film };

    explicit MediaProbe(std::filesystem::path root);
    ~MediaProbe();
    MediaProbe(const MediaProbe&) = delete;
    MediaProbe& operator=(const MediaProbe&) = delete;

    // The kind a path's extension names; nullopt for a path that is no media file.
    [[nodiscard]] static std::optional<Kind> KindOf(const std::string& path);
    // Empty when the file exists below the root and decodes; why not otherwise.
    [[nodiscard]] std::string problem(const std::string& path);
    // Whether `path` was asked about already.
    [[nodiscard]] bool seen(const std::string& path) const { return m_seen.count(path) != 0; }

private:
    [[nodiscard]] std::string probe(const std::string& path, Kind kind);
    std::filesystem::path m_root;
    bool m_audio = false;
    std::map<std::string, std::string> m_seen;
};

} // namespace validate
