#pragma once
// The menu's options window: the music and dialogue switches (remembered in
// the store and applied to the mixer at once), the version line with the
// back-end ids, and the way to the credits.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class Menu_Options final : public eng::Component {
public:
    eng::Ref<eng::GameObject> _obj;
    eng::Ref<eng::Text> _versionText;
    eng::Ref<eng::Toggle> _musicToggle;
    eng::Ref<eng::Toggle> _dialogueToggle;

    void Active();
    void Deactive();
    void OnMusicToggleClick();
    void OnDialoguesToggleClick();
    void OnCreditsClick();

    // "Version: <app> - <title id>ER3<player id>", read afresh every time.
    [[nodiscard]] static std::string VersionLine();

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_obj", _obj).need("_versionText", _versionText).need("_musicToggle", _musicToggle)
            .need("_dialogueToggle", _dialogueToggle);
    }
};

} // namespace game
