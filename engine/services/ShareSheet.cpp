#include "engine/services/ShareSheet.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

class NoShareSheet final : public IShareSheet {
public:
    void share(const std::string& subject, const std::string& /*body*/, const std::string& /*imagePath*/,
               std::function<void(ShareOutcome)> done) override {
        Log::info("share: no share sheet here; '" + subject + "' not shared");
        // Answers before share() returns, so a caller must be ready for that.
        if (done) done(ShareOutcome::NotShared);
    }
};

std::shared_ptr<IShareSheet>& slot() {
    static std::shared_ptr<IShareSheet> s;
    return s;
}

} // namespace

void ShareSheets::set(std::shared_ptr<IShareSheet> sheet) { slot() = std::move(sheet); }
IShareSheet& ShareSheets::get() {
    if (!slot()) slot() = std::make_shared<NoShareSheet>();
    return *slot();
}
bool ShareSheets::installed() { return slot() != nullptr && dynamic_cast<NoShareSheet*>(slot().get()) == nullptr; }
void ShareSheets::reset() { slot().reset(); }

} // namespace eng
