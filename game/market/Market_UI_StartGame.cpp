/*
 * Runs the start page: it moves between the main page and the two upgrade panels, aims the shop's
 * camera for them, reports their purchases and starts the day. The panels call back into it
 * through SetCameraPos, OnPurchased, OnNotEnoughCoins and BackToMainPage. cantClick drops taps
 * while a page change is under way. Starting the day leaves it set, so the page takes no more taps
 * until Active opens it again.
 */
#include "game/market/Market_UI_StartGame.h"

#include "game/text/MathHelper.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/economy/CoinSystem.h"
#include "game/text/PersianLang.h"
#include "game/ui/MessageBox.h"
#include "game/market/Market.h"
#include "game/market/Market_Camera.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_UI_StartGame_UpgradeItems.h"
#include "game/market/Market_UI_StartGame_UpgradeMarket.h"

namespace game {

namespace {
void wallet(CoinSystem::VisibilityState s) {
    if (CoinSystem::Instance) CoinSystem::Instance->SetState(s);
}
} // namespace

void Market_UI_StartGame::Active() {
    wallet(CoinSystem::VisibilityState::IsShowen);
    cantClick = false;
    Root->setActive(true);
    // Both panels close before the main page shows; the goods panel, if it was open, also puts its
    // offered goods away.
    _itemUpgrade->Deactive();
    _marketUpgrade->Deactive();
    _mainPage->setActive(true);
}

void Market_UI_StartGame::Deactive() {
    Root->setActive(false);
}

// One callback is held at a time: it waits in _onHide until OnEndHide runs, HideTime after the
// animation is triggered.
void Market_UI_StartGame::Hide(std::function<void()> end) {
    _onHide = std::move(end);
    Anim->SetTrigger("Hide");
    invoke([this] { OnEndHide(); }, HideTime);
}

void Market_UI_StartGame::OnEndHide() {
    // Taken out and cleared before the call, so it runs once, and a callback that calls Hide again
    // doesn't have its new callback wiped.
    auto end = std::move(_onHide);
    _onHide = nullptr;
    if (end) end();
}

void Market_UI_StartGame::OnStartClick() {
    if (cantClick) return;
    wallet(CoinSystem::VisibilityState::IsHidden);
    cantClick = true;
    // The page is switched off and the day started only after the hide animation, not at the tap.
    Hide([this] {
        Deactive();
        if (Market::Instance) Market::Instance->StartGame();
    });
}

void Market_UI_StartGame::OnUpgradeItems() {
    if (cantClick) return;
    cantClick = true;
    Anim->SetBool("Upgrades", true);
    _mainPage->setActive(false);
    _marketUpgrade->Deactive();
    _itemUpgrade->Active();
    invoke([this] { cantClick = false; }, 0.3f);
}

void Market_UI_StartGame::OnUpgradeMarket() {
    if (cantClick) return;
    cantClick = true;
    Anim->SetBool("Upgrades", true);
    _mainPage->setActive(false);
    _itemUpgrade->Deactive();
    _marketUpgrade->Active();
    invoke([this] { cantClick = false; }, 0.3f);
}

void Market_UI_StartGame::BackToMainPage() {
    if (cantClick) return;
    cantClick = true;
    Anim->SetBool("Upgrades", false);
    _itemUpgrade->Deactive();
    _marketUpgrade->Deactive();
    _mainPage->setActive(true);
    invoke([this] { cantClick = false; }, 0.3f);
}

// The widening is equal on both sides, so it cancels out in the centre: x values 2 and 10 give a
// box from -1 to 13 and a centre of 6. Depth is taken from the first position alone, and an empty
// list gives a zero vector.
eng::Vec3 Market_UI_StartGame::FrameCentre(const std::vector<eng::Vec3>& poses) {
    if (poses.empty()) return {};
    float minX = poses[0].x, maxX = poses[0].x, minY = poses[0].y, maxY = poses[0].y;
    for (const eng::Vec3& p : poses) {
        minX = std::min(minX, p.x - 3.0f);
        maxX = std::max(maxX, p.x + 3.0f);
        minY = std::min(minY, p.y - 3.0f);
        maxY = std::max(maxY, p.y + 3.0f);
    }
    return {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f, poses[0].z};
}

// The goods panel passes profile 1 and the shop parts panel profile 2; SetCameraToNormal goes back
// to 0 and to the character.
void Market_UI_StartGame::SetCameraPos(const std::vector<eng::Vec3>& poses, int profileIndex) {
    if (!Market::Instance || !Market::Instance->_camera) return;
    Market::Instance->_camera->SetItem(FrameCentre(poses));
    Market::Instance->_camera->CurrentProfile = profileIndex;
}

void Market_UI_StartGame::SetCameraToNormal() {
    if (!Market::Instance || !Market::Instance->_camera) return;
    Market::Instance->_camera->SetTarget(Market_Camera::Target::Character);
    Market::Instance->_camera->CurrentProfile = 0;
}

void Market_UI_StartGame::OnPurchased() {
    if (_purchaseSfx) _purchaseSfx->Play();
}

// A balance below zero is shown as 0.
std::pair<std::string, std::string> Market_UI_StartGame::NotEnoughCoinsText(int price, int have) {
    return {"سکه‌ات کافی نیست", "این خرید " + MathHelper::GetStringWithComma(price) + " سکه می‌خواهد و تو " +
                                     MathHelper::GetStringWithComma(std::max(0, have)) +
                                     " سکه داری"};
}

void Market_UI_StartGame::OnNotEnoughCoins(int price) {
    if (_notEnoughSfx) _notEnoughSfx->Play();
    // With a currency shop the wallet has opened it; until then the player is told why nothing happened.
    if (CoinSystem::OpenCurrencyShop.installed() || !MessageBox::Instance) return;
    // The numbers are already in the lines when they are shaped, so PersianLang gets each sentence
    // whole. Without it the lines are shown as they are.
    const auto [line1, line2] = NotEnoughCoinsText(price, CoinSystem::Coin());
    auto shaped = [](const std::string& s) { return PersianLang::Instance ? PersianLang::Instance->GetText(s) : s; };
    MessageBox::Instance->ShowMessage(shaped(line1), shaped(line2), nullptr);
}

} // namespace game
