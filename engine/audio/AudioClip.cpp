/*
 * Builds immutable clips from a sound path or a JSON description. Load() parses the asset with
 * Parse() and hands its file and length to Create(), which checks the path again, as it can also
 * be called directly.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {
// Empty when fine, else what is wrong with it.
std::string pathProblem(const std::string& path) {
    if (path.empty()) return "no file given";
    const std::filesystem::path p(path);
    // The leading slash tests are needed because on Windows a path without a drive, such as
    // "/a.ogg", is not absolute.
    if (p.is_absolute() || path.front() == '/' || path.front() == '\\') return "the path must be relative to the content folder";
    for (const auto& part : p) {
        // Whole path parts are compared, so a name like "a..b.ogg" passes.
        if (part == "..") return "the path leaves the content folder";
    }
    return {};
}

} // namespace

AudioClipPtr AudioClip::Create(const std::string& path, double metadataLength) {
    if (const std::string problem = pathProblem(path); !problem.empty()) {
        Log::error("audio clip '" + path + "': " + problem);
        return nullptr;
    }
    double length = Audio::device().clipLength(path);
    // The negated comparison catches NaN as well as negative lengths. The silent device answers
    // -1, so the given length is then used.
    if (!(length >= 0.0) || !std::isfinite(length)) length = metadataLength;
    if (!(length >= 0.0) || !std::isfinite(length)) {
        Log::warning("audio clip '" + path + "': its length is unknown (the device cannot read it and content gives none); it counts as 0 s");
        length = 0.0;
    }
    return std::make_shared<const AudioClip>(path, length);
}

AudioClip::Description AudioClip::Parse(const JsonReader& j) {
    Description info;
    if (!j.isObject()) {
        j.fail("expected an object: { \"file\": ..., \"length\": seconds }");
        return info;
    }
    // A misspelt "length" would otherwise be dropped without a word.
    for (const std::string& key : j.keys()) {
        if (key != "file" && key != "length" && key != "comment") j.failField(key, "unknown field (expected file, length)");
    }
    // Comparing error counts shows whether reading "file" failed, so a missing field isn't
    // reported a second time as an empty path.
    const std::size_t errorsBefore = j.errors().size();
    info.file = j.str("file");
    const bool fileRead = j.errors().size() == errorsBefore; // present and a string
    if (j.has("length")) {
        info.length = j.f32("length");
        if (!(info.length >= 0.0)) j.failField("length", "must be 0 or more seconds");
    }
    if (fileRead) {
        if (const std::string problem = pathProblem(info.file); !problem.empty()) j.failField("file", problem);
    }
    return info;
}

AudioClipPtr AudioClip::Load(const std::string& resourcePath) {
    auto r = Resources::load<Description>(resourcePath, &AudioClip::Parse);
    if (!r.ok()) return nullptr;
    return Create(r.value->file, r.value->length);
}

} // namespace eng
