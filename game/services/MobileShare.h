#pragma once
// Opens the system's share sheet with a subject, a text and optionally a
// picture, and tells the caller whether the content was shared. On a desktop
// the sheet is DesktopShareSheet, installed here when none is.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MobileShare final : public eng::Component {
public:
    static inline eng::Ref<MobileShare> Instance;

    // `image`: a picture's resource path, or empty. `result` hears true exactly when shared.
    void Share(const std::string& image, const std::string& subject, const std::string& body, std::function<void(bool)> result);
    // The desktop stand-in cannot capture the screen for the sheet; it shares the text alone and says so.
    void ShareScreenShot(const std::string& subject, const std::string& body, std::function<void(bool)> result);

    void awake() override;
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

} // namespace game
