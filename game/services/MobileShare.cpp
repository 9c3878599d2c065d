#include "game/services/MobileShare.h"

#include <memory>

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/services/ShareSheet.h"
#include "game/services/DesktopShareSheet.h"

namespace game {

void MobileShare::awake() {
    Instance = this;
    // A platform with a sheet of its own (the browser's) has installed it already.
    if (eng::ShareSheets::installed()) return;
    static std::shared_ptr<eng::IShareSheet> desktop = std::make_shared<DesktopShareSheet>();
    eng::ShareSheets::set(desktop);
}

void MobileShare::Share(const std::string& image, const std::string& subject, const std::string& body,
                        std::function<void(bool)> result) {
    // The sheet takes the image last while Share() takes it first; all three are strings, so a
    // mix-up would still compile.
    eng::ShareSheets::get().share(subject, body, image, eng::bindFn(this, [result](eng::ShareOutcome outcome) {
                                      if (result) result(outcome == eng::ShareOutcome::Shared);
                                  }));
}

void MobileShare::ShareScreenShot(const std::string& subject, const std::string& body, std::function<void(bool)> result) {
    eng::Log::info("share: no screen capture in the desktop stand-in; sharing the text alone");
    Share({}, subject, body, std::move(result));
}

} // namespace game
