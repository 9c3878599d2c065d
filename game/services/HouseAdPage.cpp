#include "game/services/HouseAdPage.h"

#include <cmath>
#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/text/PersianLang.h"

namespace game {
namespace {

// The network the ad systems talk to, through either kind of call; it forwards
// to the page while the page lives. The page is the one ad of every placement.
class HouseAdNetwork final : public eng::IAdNetwork, public eng::IAdNetworkListenerApi {
public:
    explicit HouseAdNetwork(eng::Ref<HouseAdPage> page) : m_page(std::move(page)) {}
    void configure(const std::string& appId) override {
        eng::Log::info("house ads: the desktop's stand-in for the ad network (app id '" + appId + "' unused)");
    }
    void load(const std::string& /*placementId*/) override {}
    // Nothing is ever loaded: the id is ignored, and while one ad is up every placement counts as
    // not loaded.
    bool isLoaded(const std::string& /*placementId*/) override { return m_page && !m_page->IsShowing(); }
    void show(const std::string& placementId, eng::AdShowCallbacks callbacks) override {
        if (!m_page || m_page->IsShowing()) {
            // Code 1 means an ad is already up, 2 that there is no page. showPlacement() turns
            // these numbers into text, so the two must stay in step.
            if (callbacks.onShowFailed) callbacks.onShowFailed(m_page ? 1 : 2);
            return;
        }
        m_page->Show(placementId, std::move(callbacks));
    }

    // Assigned into the shared object, not to a new one, so the callbacks of an ad already up
    // reach the new listener too.
    void registerListener(eng::AdNetworkListener listener) override { *m_listener = std::move(listener); }
    void prepareRewarded(const std::string& placementId) override {
        // Remembers the kind, because showPlacement() is given only the id. The loaded report
        // comes from inside this call, so the listener has to be registered before it.
        m_rewarded.insert(placementId);
        if (isLoaded(placementId) && m_listener->onRewardedLoaded) m_listener->onRewardedLoaded(placementId);
    }
    void prepareInterstitial(const std::string& placementId) override {
        // The latest prepare call decides the kind of an id used for both.
        m_rewarded.erase(placementId);
        if (isLoaded(placementId) && m_listener->onInterstitialLoaded) m_listener->onInterstitialLoaded(placementId);
    }
    bool isPlacementLoaded(const std::string& placementId) override { return isLoaded(placementId); }
    void showPlacement(const std::string& placementId) override {
        // Fixed at the time of showing, so a later prepare call cannot change how this ad's
        // closing is reported.
        const bool rewarded = m_rewarded.contains(placementId);
        // Shared by the two callbacks below: the grant sets it and the closing reads it. A bool
        // captured by value would stay false in the second.
        auto earned = std::make_shared<bool>(false);
        eng::AdShowCallbacks cb;
        cb.onRewardGranted = [earned] { *earned = true; };
        // The page reports after the network may have been replaced: the
        // callbacks hold the listener, not the network.
        cb.onClosed = [listener = m_listener, placementId, rewarded, earned] {
            if (rewarded && listener->onRewardedClosed) listener->onRewardedClosed(placementId, *earned);
            if (!rewarded && listener->onInterstitialClosed) listener->onInterstitialClosed(placementId);
        };
        cb.onShowFailed = [listener = m_listener, placementId](int code) {
            if (listener->onError) listener->onError(placementId, code == 1 ? "an ad is already up" : "no page to show");
        };
        show(placementId, std::move(cb));
    }

private:
    eng::Ref<HouseAdPage> m_page;
    std::shared_ptr<eng::AdNetworkListener> m_listener = std::make_shared<eng::AdNetworkListener>();
    std::set<std::string> m_rewarded;  // placements prepared as rewarded; the rest are interstitial
};

std::string shaped(const std::string& s) { return PersianLang::Instance ? PersianLang::Instance->GetText(s) : s; }

} // namespace

void HouseAdPage::awake() {
    Instance = this;
    m_network = std::make_shared<HouseAdNetwork>(eng::Ref<HouseAdPage>(this));
    eng::AdNetworks::set(m_network);
    Page->setActive(false);
}

void HouseAdPage::onDestroy() {
    if (Instance == this) Instance = nullptr;
    // Another network may have been installed since; that one is left in place.
    if (&eng::AdNetworks::get() == m_network.get()) eng::AdNetworks::reset();
}

bool HouseAdPage::IsShowing() const { return Page && Page->activeSelf(); }

void HouseAdPage::Show(const std::string& placementId, eng::AdShowCallbacks callbacks) {
    if (!Page) {
        eng::Log::error("house ads: no page to show " + placementId);
        if (callbacks.onShowFailed) callbacks.onShowFailed(2);
        return;
    }
    eng::Log::info("house ads: showing the stand-in ad for placement " + placementId);
    m_callbacks = std::move(callbacks);
    m_placement = placementId;
    m_elapsed = 0.0f;
    m_rewarded = false;
    Page->setActive(true);
    CloseButtonObj->setActive(false);
    refreshCountdown();
}

void HouseAdPage::update() {
    if (!IsShowing()) return;
    m_elapsed += eng::Time::unscaledDeltaTime();
    // The flag limits the grant to one per ad, although the condition on the time stays true until
    // the page closes.
    if (!m_rewarded && m_elapsed >= RewardAfter) {
        m_rewarded = true;
        if (m_callbacks.onRewardGranted) m_callbacks.onRewardGranted();
    }
    if (CloseButtonObj && !CloseButtonObj->activeSelf() && m_elapsed >= CloseAfter) CloseButtonObj->setActive(true);
    refreshCountdown();
}

void HouseAdPage::refreshCountdown() {
    if (!CountdownText) return;
    if (m_rewarded) {
        CountdownText->setText(shaped("جایزه‌ات آماده است؛ ببند و بگیر"));
        return;
    }
    // Rounded up, so the count does not reach 0 while time remains: with RewardAfter 5, 0.2 s
    // elapsed shows 5 and 4.2 s shows 1. The clamp covers a negative RewardAfter when Show() calls
    // this.
    const int left = static_cast<int>(std::ceil(RewardAfter - m_elapsed));
    CountdownText->setText(shaped("جایزه تا " + std::to_string(left < 0 ? 0 : left) + " ثانیه دیگر"));
}

void HouseAdPage::OnCloseClick() {
    // A second click finds the page hidden and is ignored, so onClosed runs once per ad. With the
    // default times, a click at 4 s closes without a grant and a rewarded placement hears false;
    // one at 6 s hears true.
    if (!IsShowing()) return;
    Page->setActive(false);
    eng::Log::info(std::string("house ads: closed after ") + std::to_string(m_elapsed) + " s, " +
                   (m_rewarded ? "rewarded" : "before the reward"));
    // Moved out and cleared before the call, with the page already hidden: onClosed may show the
    // next ad, whose callbacks would be lost if the clearing came afterwards.
    auto cb = std::move(m_callbacks);
    m_callbacks = {};
    if (cb.onClosed) cb.onClosed();
}

} // namespace game
