/*
 * Holds the URL opener, clipboard and intent launcher in one registry, each replaceable on its
 * own. A getter that finds its entry empty creates a fallback and keeps it, so later calls reach
 * the same object and its state. The intent fallback depends on the URL opener, which in turn may
 * be a fallback.
 */
#include "engine/services/Services.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

// Until a real one is installed: log what would happen and remember clipboard text.
class LoggingUrlOpener final : public IUrlOpener {
public:
    bool open(const std::string& url) override {
        Log::info("open URL: " + url);
        // Reports success although the address is only logged, so callers carry on as if it had
        // opened.
        return true;
    }
};
class MemoryClipboard final : public IClipboard {
public:
    void setText(const std::string& text) override { m_text = text; }
    std::string text() override { return m_text; }

private:
    std::string m_text;
};

class DesktopIntentLauncher final : public IIntentLauncher {
public:
    bool startActivity(const std::string& action, const std::string& dataUri) override {
        Log::info("intent " + action + " " + dataUri + ": no phone here, opening the address instead");
        // The opener is looked up at each call, so one installed after this launcher was made is
        // still used.
        return Services::urlOpener().open(dataUri);
    }
};

struct Registry {
    std::shared_ptr<IUrlOpener> url;
    std::shared_ptr<IClipboard> clipboard;
    std::shared_ptr<IIntentLauncher> intents;
};
Registry& reg() {
    static Registry r;
    return r;
}
} // namespace

void Services::setUrlOpener(std::shared_ptr<IUrlOpener> s) { reg().url = std::move(s); }
IUrlOpener& Services::urlOpener() {
    if (!reg().url) reg().url = std::make_shared<LoggingUrlOpener>();
    return *reg().url;
}
void Services::setClipboard(std::shared_ptr<IClipboard> s) { reg().clipboard = std::move(s); }
IClipboard& Services::clipboard() {
    if (!reg().clipboard) reg().clipboard = std::make_shared<MemoryClipboard>();
    return *reg().clipboard;
}

void Services::setIntentLauncher(std::shared_ptr<IIntentLauncher> s) { reg().intents = std::move(s); }
IIntentLauncher& Services::intentLauncher() {
    if (!reg().intents) reg().intents = std::make_shared<DesktopIntentLauncher>();
    return *reg().intents;
}
// Drops all three entries at once, and with them any text held only by the fallback clipboard.
void Services::reset() { reg() = Registry{}; }

} // namespace eng
