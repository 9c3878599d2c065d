/*
 * Asks the player to buy one thing and reports the answer through a callback. Ask fills the page
 * and stores the callback; a buy tap goes to the wallet, and a paid result or a cancel tap closes
 * the page through answer, which makes the call. m_asking marks an open question and m_paying a
 * payment under way, during which both buttons do nothing. A payment that fails leaves the
 * question open, so the player can try again or cancel.
 */
#include "game/story/points/Story_ShopPage.h"

#include "engine/core/Application.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/text/MathHelper.h"
#include "game/ui/MessageBox.h"

namespace game {

void Story_ShopPage::awake() {
    // Closing the window with a purchase open asks first.
    eng::Application::QuitGuard.install(*this, [this] { return m_asking && MessageBox::AskToQuit(); });
}

void Story_ShopPage::onDestroy() {
    if (eng::Application::askingToQuit()) eng::Application::quitDeclined();
}

eng::GameObject& Story_ShopPage::page() { return PageObj ? *PageObj : gameObject(); }

void Story_ShopPage::Ask(const std::string& s, const std::string& t, int price, std::function<void(bool)> onResult,
                         UserData::Unit with) {
    _end = std::move(onResult);
    _price = price;
    _with = std::move(with);
    m_asking = true;
    m_paying = false;
    if (_iconImage) {
        _iconImage->setSprite(s);
        _iconImage->gameObject().setActive(!s.empty()); // an item without a picture shows none, not a blank square
    }
    std::string title = t;
    for (char& c : title) {
        if (c == '$') c = '\n';
    }
    _textTitle->setText(title);
    std::string priceText = kPriceText;
    const auto star = priceText.find('*');
    if (star != std::string::npos) priceText.replace(star, 1, MathHelper::GetStringWithComma(price));
    _textPrice->setText(priceText);
    m_wallet.bind(_textPrice.get(), _textShort.get());
    (void)m_wallet.follow(_price);
    page().setActive(true);
}

// Closes the page without calling the stored callback.
void Story_ShopPage::Deactive() {
    m_asking = false;
    page().setActive(false);
}

void Story_ShopPage::answer(bool paid) {
    if (!m_asking) return;
    m_asking = false;
    page().setActive(false);
    // The callback is moved out and the state cleared before the call, so a callback that opens
    // the next question with Ask does not have its new callback wiped.
    std::function<void(bool)> end = std::move(_end);
    _end = nullptr;
    if (end) end(paid);
}

void Story_ShopPage::OnBuyClick() {
    // A second tap while the first is being paid for must not pay again.
    if (!m_asking || m_paying) return;
    CoinSystem* wallet = CoinSystem::Instance.get();
    if (wallet == nullptr) {
        eng::Log::error("Story_ShopPage: there is no wallet to pay " + std::to_string(_price) + " coins; the page stays open");
        return;
    }
    if (m_wallet.follow(_price)) {
        // Told already on the page: the tap is the player's choice to get coins, not a failed purchase.
        CoinSystem::OpenCurrencyShop.call(CoinSystem::ShopTabCoin);
        return;
    }
    // Set before UseCoin: if the result came back during the call, setting it afterwards would
    // leave it true and block both buttons.
    m_paying = true;
    wallet->UseCoin(_price, true, eng::bindFn(this, [this](bool paid) {
        m_paying = false;
        if (paid) answer(true);
    }), _with);
}

void Story_ShopPage::OnCancelClick() {
    if (m_paying) return;
    answer(false);
}

void Story_ShopPage::update() {
    if (m_asking) (void)m_wallet.follow(_price);
    const float step = rotateSpeed * eng::Time::deltaTime();
    for (const auto& g : sparklesTransform) {
        if (!g) continue;
        eng::Vec3 e = g->transform().localEulerAngles();
        e.z += step;
        g->transform().setLocalEulerAngles(e);
    }
}

} // namespace game
