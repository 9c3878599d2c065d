#pragma once
// The outside services the game reaches through small interfaces. Each has a
// real implementation (SDL, libcurl, a loopback back-end...) or, for the
// platforms that do not exist on desktop, an honest stand-in that logs what it
// would do; tests install fakes.
#include <memory>
#include <string>

namespace eng {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void setText(const std::string& text) = 0;
    [[nodiscard]] virtual std::string text() = 0;
};

// Starting an activity of the phone's operating system with an intent (an
// action and a data URI). On desktop the stand-in opens the data URI with the
// URL opener and logs the action.
class IIntentLauncher {
public:
    virtual ~IIntentLauncher() = default;
    virtual bool startActivity(const std::string& action, const std::string& dataUri) = 0;
};

// The registry: the executable installs the implementations at start-up.
class Services final {
public:
    static void setUrlOpener(std::shared_ptr<IUrlOpener> s);
    [[nodiscard]] static IUrlOpener& urlOpener();
    static void setClipboard(std::shared_ptr<IClipboard> s);
    [[nodiscard]] static IClipboard& clipboard();
    static void setIntentLauncher(std::shared_ptr<IIntentLauncher> s);
    [[nodiscard]] static IIntentLauncher& intentLauncher();
    // Back to the stand-ins (tests).
    static void reset();
};

} // namespace eng
