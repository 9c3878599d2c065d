#pragma once
// The menu's options window: the music and dialogue switches and the music,
// dialogue and effects volumes (remembered in the store and applied to the
// mixer at once), larger texts, resetting the progress (asked twice), the
// version line with the back-end ids, and the way to the credits.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class Menu_Keys;

class Menu_Options final : public eng::Component {
public:
    eng::Ref<eng::GameObject> _obj;
    eng::Ref<eng::Text> _versionText;
    eng::Ref<eng::Toggle> _musicToggle;
    eng::Ref<eng::Toggle> _dialogueToggle;
    eng::Ref<eng::Slider> _musicSlider;
    eng::Ref<eng::Slider> _dialogueSlider;
    eng::Ref<eng::Slider> _effectsSlider;
    eng::Ref<eng::Toggle> _largeTextToggle;
    eng::Ref<Menu_Keys> _keys; // the key bindings page

    // "Start the game over?" / "The story, the shop and the coins begin again";
    // then "Sure? There is no way back" / "The coins and gems you bought stay".
    static constexpr const char* ResetTitle = "؟ﯽﻨﮐ ﻉﻭﺮﺷ ﻮﻧ ﺯﺍ ﺍﺭ ﯼﺯﺎﺑ";
    static constexpr const char* ResetQuestion = "ﺪﻧﻮﺷ‌ﯽﻣ ﻉﻭﺮﺷ ﻮﻧ ﺯﺍ ﻪﮑﺳ ﻭ ﻩﺯﺎﻐﻣ ،ﻪﺼﻗ";
    static constexpr const char* ResetSure = "ﺖﺴﯿﻧ ﯽﺘﺸﮔﺯﺎﺑ ﻩﺍﺭ ؟ﯽﻨﺌﻤﻄﻣ";
    static constexpr const char* ResetKeeps = "ﺪﻧﺎﻣ‌ﯽﻣ ﯼﺍ‌ﻩﺪﯾﺮﺧ ﻪﮐ ﯽﺳﺎﻤﻟﺍ ﻭ ﻪﮑﺳ";

    void Active();
    void Deactive();
    void OnMusicToggleClick();
    void OnDialoguesToggleClick();
    void OnCreditsClick();
    void OnVolumeChanged();
    void OnLargeTextClick();
    void OnResetClick();
    void OnKeysClick();

    // "Version: <app> - <title id>ER3<player id>", read afresh every time.
    [[nodiscard]] static std::string VersionLine();

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_obj", _obj).need("_versionText", _versionText).need("_musicToggle", _musicToggle)
            .need("_dialogueToggle", _dialogueToggle).need("_musicSlider", _musicSlider).need("_dialogueSlider", _dialogueSlider)
            .need("_effectsSlider", _effectsSlider).need("_largeTextToggle", _largeTextToggle);
    }
};

} // namespace game
