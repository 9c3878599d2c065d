#pragma once
// The start page of a day: start the day, buy the next goods upgrade, buy the
// next look of the shop's parts, and see the boosters the day will use.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
class Button;
class GameObject;
}

namespace game {

class Market_Pose;
class Market_UI_StartGame_UpgradeItems;
class Market_UI_StartGame_UpgradeMarket;

class Market_UI_StartGame final : public eng::Component {
public:
    static constexpr float HideTime = 0.35f; // the page's hide animation
    eng::Ref<eng::GameObject> Root;
    eng::Ref<Market_Pose> Anim; // trigger "Hide", bool "Upgrades"
    eng::Ref<eng::GameObject> _mainPage;
    eng::Ref<eng::Button> _startButton;
    eng::Ref<Market_UI_StartGame_UpgradeItems> _itemUpgrade;
    eng::Ref<Market_UI_StartGame_UpgradeMarket> _marketUpgrade;
    bool cantClick = false;
    std::function<void()> _onHide;
    eng::Ref<eng::AudioSource> _purchaseSfx;
    eng::Ref<eng::AudioSource> _notEnoughSfx;

    void Active();
    void Deactive();
    void Hide(std::function<void()> end);
    void OnEndHide();
    void OnStartClick();
    void OnUpgradeItems();
    void OnUpgradeMarket();
    void BackToMainPage();
    // The centre of the smallest box around the positions, each widened by 3 each way.
    [[nodiscard]] static eng::Vec3 FrameCentre(const std::vector<eng::Vec3>& poses);
    void SetCameraPos(const std::vector<eng::Vec3>& poses, int profileIndex);
    void SetCameraToNormal();
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Root", Root).need("Anim", Anim).need("_mainPage", _mainPage).need("_itemUpgrade", _itemUpgrade)
            .need("_marketUpgrade", _marketUpgrade);
    }
    // The panels' purchase results: a sound, and for too few coins a word in
    // the message box unless the wallet opens a currency shop of its own.
    void OnPurchased();
    void OnNotEnoughCoins(int price);
    // The message's lines in logical (unshaped) Persian.
    [[nodiscard]] static std::pair<std::string, std::string> NotEnoughCoinsText(int price, int have);
};

} // namespace game
