/*
 * Runs the menu's two screens and answers their buttons. At the start it ends a replay, closes the
 * pages that open over the menu and shows the first screen; from then on setRoom swaps the pages,
 * the animator's bool and the wallet's visibility together. The buttons hand over to the main
 * manager, the shop, the phone or one of the pages.
 */
#include "game/menu/Menu.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/MainManager.h"
#include "game/frame/StoryReplay.h"
#include "game/menu/CreditsWindow.h"
#include "game/menu/Menu_Chapters.h"
#include "game/menu/Menu_Options.h"
#include "game/online/FetchGifts.h"
#include "game/ui/MessageBox.h"

namespace game {

void Menu::start() {
    SceneControllerStart();
    // Every way out of a replay leads here (its end, the pause page, a stop and a new start).
    StoryReplay::End(_chapters->SaveName);
    _options->Deactive();
    _credits->Deactivate();
    _chapters->Deactive();
    _chapters->Refresh();
    setRoom(false);
    // Ends with the menu's object.
    (void)Orvane::FetchGifts::OnCollected.subscribe(gameObject(), eng::bind(this, &Menu::FetchGifts_OnCollected));
}

void Menu::onDestroy() {
    Orvane::FetchGifts::OnCollected.unsubscribeAll(gameObject());
    // Cleared only while it still points here: a newer menu may have put itself there in awake
    // before this one is destroyed.
    if (Instance.get() == this) Instance = nullptr;
}

void Menu::setRoom(bool second) {
    m_room = second;
    if (CoinSystem* coins = CoinSystem::Instance.get()) coins->SetState(second ? CoinSystem::VisibilityState::IsShowen : CoinSystem::VisibilityState::IsHidden);
    _firstPage->setActive(!second);
    _secondPage->setActive(second);
    baseAnimator->SetBool("Room2", second);
}

void Menu::OnPlayClick() {
    MainManager* mm = MainManager::Instance.get();
    if (mm == nullptr) return;
    mm->CurrentStoryEpisode = 0;
    mm->PlayStory();
}

void Menu::OnStoreClick() {
    // The notice is for a call that returns false, so a click never leads to both.
    if (CoinSystem::OpenCurrencyShop.call(0)) return;
    if (MessageBox* box = MessageBox::Instance.get()) box->ShowMessage(kStoreSoon, kComeBackLater, nullptr);
}

void Menu::OnPhoneClick() {
    if (Orvane::FetchGifts* phone = Orvane::FetchGifts::Instance.get()) {
        phone->Activate();
        return;
    }
    if (MessageBox* box = MessageBox::Instance.get()) box->ShowMessage(kPhoneSoon, kComeBackLater, nullptr);
}

void Menu::OnOptionClick() {
    _options->Active();
}

void Menu::OnChaptersClick() { _chapters->Active(); }

void Menu::ShowCredits() {
    _credits->Activate();
}

void Menu::AddCoin() {
    if (CoinSystem* coins = CoinSystem::Instance.get()) coins->AddCoin(kDevCoins, false);
}

void Menu::FetchGifts_OnCollected(int categoryIndex, int item) {
    // Category -1 is the coin gift, with item as the amount: (-1, 50) adds 50 coins, while (2, 50)
    // is ignored here.
    if (categoryIndex != -1) return;
    if (item <= 0) {
        eng::Log::warning("Menu: a coin gift of " + std::to_string(item) + " coins is ignored");
        return;
    }
    if (CoinSystem* coins = CoinSystem::Instance.get()) coins->AddCoin(item, false);
}

} // namespace game
