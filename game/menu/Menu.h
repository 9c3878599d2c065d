#pragma once
// The main menu's controller: two screens swapped by an animation (the title,
// touched to continue, and the room with the play, store and phone buttons,
// the chapter page and the options), the wallet shown in the room only, and
// gifts of the phone's coin category paid into the wallet. Opening the menu
// ends any replay of an episode: play goes on from the real position.
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "game/frame/SceneController.h"

namespace game {

class Menu_Chapters;
class Menu_Options;
class CreditsWindow;

class Menu final : public SceneController {
public:
    // Persian, stored shaped and in display order, for the message box while the
    // currency shop or the phone is not there: "the shop opens soon", "come back a
    // little later", "the phone is not ready yet".
    static constexpr const char* kStoreSoon = "ﺩﻮﺷ‌ﯽﻣ ﺯﺎﺑ ﯼﺩﻭﺯ ﻪﺑ ﻩﺎﮕﺷﻭﺮﻓ";
    static constexpr const char* kComeBackLater = "ﻥﺰﺑ ﺮﺳ ﻩﺭﺎﺑﻭﺩ ﺪﻌﺑ ﯽﻤﮐ";
    static constexpr const char* kPhoneSoon = "ﺖﺴﯿﻧ ﻩﺩﺎﻣﺁ ﺯﻮﻨﻫ ﻦﻔﻠﺗ";
    // The coins the development control adds.
    static constexpr int kDevCoins = 9999999;

    static inline eng::Ref<Menu> Instance;

    eng::Ref<Menu_Options> _options;
    eng::Ref<CreditsWindow> _credits;
    eng::Ref<Menu_Chapters> _chapters; // the chapter page, for replays
    eng::Ref<eng::Animator> baseAnimator; // the bool "Room2"
    eng::Ref<eng::GameObject> _firstPage;
    eng::Ref<eng::GameObject> _secondPage;
    eng::Ref<eng::Button> PlayButton; // the room's play button, for whoever must find it on the screen

    void awake() override { Instance = this; }
    void start() override;
    void onDestroy() override;

    void OnFirstScreenClick() { setRoom(true); }
    void OnBackToFirstScreenClick() { setRoom(false); }
    void OnPlayClick();
    void OnStoreClick();
    void OnPhoneClick();
    void OnOptionClick();
    void OnChaptersClick();
    void ShowCredits();
    void AddCoin();
    void FetchGifts_OnCollected(int categoryIndex, int item);

    [[nodiscard]] bool InRoom() const { return m_room; }

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_options", _options).need("_credits", _credits).need("_chapters", _chapters).need("baseAnimator", baseAnimator)
            .need("_firstPage", _firstPage).need("_secondPage", _secondPage);
    }

private:
    void setRoom(bool second);
    bool m_room = false;
};

} // namespace game
