#pragma once
// The system's share sheet: a subject, a text and optionally a picture file.
// The phone's sheet reports whether the content was shared; the desktop has no
// sheet (game::DesktopShareSheet stands in for it).
#include <functional>
#include <memory>
#include <string>

namespace eng {

enum class ShareOutcome { Shared, NotShared, Unknown };

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // `imagePath` empty: no picture. `done` may be unset.
    virtual void share(const std::string& subject, const std::string& body, const std::string& imagePath,
                       std::function<void(ShareOutcome)> done) = 0;
};

class ShareSheets final {
public:
    static void set(std::shared_ptr<IShareSheet> sheet);
    // The installed sheet, or one that shares nothing (logged).
    [[nodiscard]] static IShareSheet& get();
    // Whether a real sheet (not the one that shares nothing) has been set.
    [[nodiscard]] static bool installed();
    static void reset();
};

} // namespace eng
