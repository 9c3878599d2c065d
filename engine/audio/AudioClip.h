#pragma once
// A sound asset: a file below the content root and its length in seconds.
//
// The length is what headless play runs on, so it must be known: the device
// measures the file when it can, otherwise the length given in content is
// used. A clip of unknown length counts as 0 seconds (with a warning).
#include <memory>
#include <string>

namespace eng {

class AudioClip;
class JsonReader;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip final {
public:
    AudioClip(std::string path, double lengthSeconds) : m_path(std::move(path)), m_length(lengthSeconds < 0.0 ? 0.0 : lengthSeconds) {}

    // `path` is below the content root ("audio/jingle.ogg"); `metadataLength`
    // (negative: none) is used when the device cannot read the file. Null
    // (logged) for a path that is empty, absolute or climbs out of the content root.
    [[nodiscard]] static AudioClipPtr Create(const std::string& path, double metadataLength = -1.0);
    // A clip described by a JSON asset: { "file": "audio/jingle.ogg", "length": 2.4 }
    // ("length" optional when the device can measure the file). Null (logged) when bad.
    [[nodiscard]] static AudioClipPtr Load(const std::string& resourcePath);
    // What such an asset says; problems are recorded on the reader.
    struct Description final {
        std::string file;
        double length = -1.0; // negative: not given
    };
    [[nodiscard]] static Description Parse(const JsonReader& r);

    [[nodiscard]] const std::string& path() const { return m_path; }
    [[nodiscard]] float length() const { return static_cast<float>(m_length); }
    [[nodiscard]] double lengthAsDouble() const { return m_length; }

private:
    std::string m_path;
    double m_length;
};

} // namespace eng
