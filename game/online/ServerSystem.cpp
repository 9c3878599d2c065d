/*
 * Runs the online session from start-up to login and on to what follows from it. awake fills in
 * the client's address and calls Connect; the connecting coroutine checks the network and settles
 * the title id, and ConnectToBackEnd logs in. Success sets Online, requests the discount and then
 * runs the waiting callbacks; failure returns to Offline and is not retried here, so another
 * Connect call is needed. The session's own success callback goes on to the gift flags, the server
 * time and the update prompt. The state is copied each late update into a static record that
 * outlives the component.
 */
#include "game/online/ServerSystem.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Services.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/online/OnlineSettings.h"
#include "game/online/ServerTime.h"
#include "game/online/ServerUpdate.h"
#include "game/ui/MessageBox.h"

namespace game {

namespace {
const char* kTitleIdKey = "BackEndTitleID";
// Renaming this key would lose the stored id: DeviceUniqueIdentifier would make a new one, and the
// login would present a different device.
const char* kDeviceIdKey = "DeviceUniqueIdentifier";

// The update prompts, stored shaped and in display order.
const char* kForceLine1 = ".ﺖﺳﺍ ﺩﻮﺟﻮﻣ ﯼﺯﺎﺑ ﯼﺍﺮﺑ ﯼﺭﻭﺮﺿ ﯽﻧﺎﺳﺭﺯﻭﺮﺑ ﮏﯾ";
const char* kForceLine2 = ".ﺪﯿﻨﮐ ﯽﻧﺎﺳﺭﺯﻭﺮﺑ ﺍﺭ ﻥﺁ ﯼﺯﺎﺑ ﺯﺍ ﻩﺩﺎﻔﺘﺳﺍ ﯼﺍﺮﺑ ﺎﻔﻄﻟ";
const char* kAskLine1 = ".ﺖﺳﺍ ﺩﻮﺟﻮﻣ ﯼﺯﺎﺑ ﯼﺍﺮﺑ ﺪﯾﺪﺟ ﯽﻧﺎﺳﺭﺯﻭﺮﺑ ﮏﯾ";
const char* kAskLine2 = ".ﺪﯿﻨﮐ ﯽﻧﺎﺳﺭﺯﻭﺮﺑ ﺍﺭ ﯼﺯﺎﺑ ﻪﮐ ﻢﯿﻨﮐ‌ﯽﻣ ﺩﺎﻬﻨﺸﯿﭘ ﺮﺘﻬﺑ ﻪﺑﺮﺠﺗ ﯼﺍﺮﺑ";

// The casts to unsigned char matter: isspace and tolower are undefined for negative values, which
// bytes above 0x7F can be where char is signed.
std::string lowerTrim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t b = 0;
    while (b < s.size() && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    s.erase(0, b);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A decimal number as text ("0.8"); blanks around it allowed.
bool parseFactor(const std::string& text, float& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    float v = 0;
    auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    // The number must fill the whole trimmed text, so " 0.8 " passes and "0.8x" does not.
    // from_chars also accepts "inf" and "nan", hence the finite check. `out` is untouched on
    // refusal.
    if (b == e || ec != std::errc() || p != text.data() + e || !std::isfinite(v)) return false;
    out = v;
    return true;
}
} // namespace

const char* ServerSystem::ErrorName(Error e) { return e == Error::NoInternet ? "NoInternet" : "FailedToConnect"; }
const char* ServerSystem::StateName(State s) {
    switch (s) {
    case State::Offline: return "Offline";
    case State::Connecting: return "Connecting";
    case State::Online: return "Online";
    }
    return "Offline";
}

ServerSystem::Record& ServerSystem::LastRecord() {
    // One record for the whole run, created on first use; `present` stays false until a session
    // has had a late update.
    static Record r;
    return r;
}

void ServerSystem::remember() const {
    Record& r = LastRecord();
    r.present = true;
    r.state = CurrentState;
    r.discount = discountPrice;
    r.playerId = BackEndPlayerID;
    r.gifts = Gifts;
    r.giftsRead = GiftUpdated;
}

std::string ServerSystem::BackEndTitleID() { return eng::PlayerPrefs::GetString(kTitleIdKey, ""); }
void ServerSystem::SetBackEndTitleID(const std::string& id) { eng::PlayerPrefs::SetString(kTitleIdKey, id); }

std::string ServerSystem::DeviceUniqueIdentifier() {
    // The stored id wins, so the random part below runs only when the store has none.
    std::string id = eng::PlayerPrefs::GetString(kDeviceIdKey, "");
    if (!id.empty()) return id;
    // Not the game's seeded random source: two devices started with one seed
    // must not share an account.
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    // Each pass takes four random bits as one hex digit, so the id is 32 digits long.
    for (int i = 0; i < 32; ++i) id += hex[rd() & 15u];
    eng::PlayerPrefs::SetString(kDeviceIdKey, id);
    return id;
}

void ServerSystem::awake() {
    Instance = this;
    eng::Engine::current().system<eng::HttpPump>();
    // Values already set on the component win; the settings fill only the empty ones. This must
    // come before Connect, whose path to the login uses both.
    if (BackEnd.BaseUrl.empty()) BackEnd.BaseUrl = OnlineSettings::Get().BackendUrl;
    if (BackUpTitleID.empty()) BackUpTitleID = OnlineSettings::Get().BackUpTitleID;
    // The wallet's discount badge follows the factor.
    (void)OnDiscountPrice.subscribe(gameObject(), [](float f) {
        if (CoinSystem::Instance) CoinSystem::Instance->OnDiscountPrice(f);
    });
    // Login and menu can come in either order, so both this handler and onOwnConnect call
    // maybeCheckForUpdate; whichever comes second finds both conditions met. Loading any other
    // scene clears the flag again.
    m_sceneSub = Scenes::OnLoadSceneEvent.subscribe(eng::bindFn(this, [this](SceneEnum s) {
        m_menuShown = s == SceneEnum::Menu;
        maybeCheckForUpdate();
    }));
    Connect(eng::bind(this, &ServerSystem::onOwnConnect), eng::bind(this, &ServerSystem::onOwnConnectError));
}

void ServerSystem::onDestroy() {
    // Clears the pointer only if it is still this object, so a successor that has already
    // registered itself in awake is left in place.
    if (Instance.get() == this) Instance = nullptr;
}

// What happens depends on the state: Offline starts an attempt, Connecting joins the one under
// way, and Online calls onSucces at once, before returning. Either callback may be empty.
void ServerSystem::Connect(std::function<void()> onSucces, std::function<void(Error)> onError) {
    if (CurrentState == State::Connecting) {
        // The attempt under way (the session's own, say) tells this caller too.
        connect_onSucces = [before = std::move(connect_onSucces), onSucces = std::move(onSucces)] {
            if (before) before();
            if (onSucces) onSucces();
        };
        connect_onError = [before = std::move(connect_onError), onError = std::move(onError)](Error e) {
            if (before) before(e);
            if (onError) onError(e);
        };
        return;
    }
    if (CurrentState == State::Online) {
        if (onSucces) onSucces();
        return;
    }
    // Set before the coroutine starts, so a second Connect during the waits joins this attempt
    // instead of starting another login.
    CurrentState = State::Connecting;
    connect_onSucces = std::move(onSucces);
    connect_onError = std::move(onError);
    startCoroutine(connecting());
}

eng::Routine ServerSystem::connecting() {
    co_await eng::WaitForSeconds{1.0f};
    if (!eng::Http::client().networkReachable()) {
        // The state and both callbacks are settled before the error is reported. A handler that
        // calls Connect again then starts a new attempt, and its callbacks are not wiped
        // afterwards.
        CurrentState = State::Offline;
        auto err = std::exchange(connect_onError, nullptr);
        connect_onSucces = nullptr;
        if (err) err(Error::NoInternet);
        co_return;
    }
    eng::Analytics::client().initialize();
    // Taken only while no title id is stored. The remote value is read four seconds after the
    // analytics client was initialized, and the chosen id is kept, so later connections skip this
    // wait.
    if (BackEndTitleID().empty()) {
        co_await eng::WaitForSeconds{4.0f};
        std::string id = eng::Analytics::client().remoteConfigValue("CServer");
        // 128 bytes are still accepted; 129 are not. An ignored id falls through to the backup
        // just as an absent one does.
        if (id.size() > MaxTitleIdLength) {
            eng::Log::warning("CServer of " + std::to_string(id.size()) + " bytes ignored; the backup title id is used");
            id.clear();
        }
        if (id.empty()) id = BackUpTitleID;
        SetBackEndTitleID(id);
    }
    ConnectToBackEnd();
}

void ServerSystem::ConnectToBackEnd() {
    eng::Log::info("BackEnd title id: " + BackEndTitleID());
    // The client must have the title id before the login call below.
    BackEnd.TitleId = BackEndTitleID();
    BackEnd.LoginWithCustomID(
        DeviceUniqueIdentifier(), true, eng::bindFn(this, [this](const OnlineAnswers::Login& login) {
            // Online has to be set before the callbacks run: onOwnConnect calls CheckForGifts,
            // which returns at once in any other state.
            CurrentState = State::Online;
            BackEndPlayerID = login.playerId;
            BackEndSessionTicket = login.ticket;
            check_discount();
            connect_onError = nullptr;
            // The slot is emptied before the call, so a callback that connects again cannot have
            // its own callbacks overwritten or be run twice.
            if (auto ok = std::exchange(connect_onSucces, nullptr)) ok();
        }),
        eng::bindFn(this, [this](const std::string& report) {
            eng::Log::info("login failed: " + report);
            CurrentState = State::Offline;
            connect_onSucces = nullptr;
            if (auto err = std::exchange(connect_onError, nullptr)) err(Error::FailedToConnect);
        }));
}

// Leaves CurrentState and the Connect callbacks alone, so the game stays in its present state
// during the new login. On failure the old player id and ticket are kept.
void ServerSystem::Relogin(std::function<void(bool ok)> done) {
    // Asked before the session's own connection found its title id: the backup's.
    BackEnd.TitleId = BackEndTitleID().empty() ? BackUpTitleID : BackEndTitleID();
    // Both handlers need the one callback, which can be moved only once; they share it, and
    // whichever runs calls it.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    BackEnd.LoginWithCustomID(
        DeviceUniqueIdentifier(), true, eng::bindFn(this, [this, shared](const OnlineAnswers::Login& login) {
            BackEndPlayerID = login.playerId;
            BackEndSessionTicket = login.ticket;
            // A login that succeeds without a ticket counts as failed here, because the ticket is
            // what the caller wanted.
            if (*shared) (*shared)(!login.ticket.empty());
        }),
        eng::bindFn(this, [shared](const std::string& report) {
            eng::Log::info("login again failed: " + report);
            if (*shared) (*shared)(false);
        }));
}

void ServerSystem::setDiscount(float f, bool announce) {
    // Stored before the event, so a subscriber that calls GetDiscount sees the new factor.
    discountPrice = f;
    if (announce && OnDiscountPrice.hasSubscribers()) OnDiscountPrice.invoke(f);
}

void ServerSystem::check_discount() {
    eng::Log::info("check_discount");
    // Full price applies until the answer arrives, and remains if the answer has no such key.
    discountPrice = 1.0f;
    // Static because only its address is handed over: the list outlives this call however late the
    // client reads it.
    static const std::vector<std::string> keys{"DiscountPrice"};
    BackEnd.GetTitleData(&keys, eng::bindFn(this, [this](const std::map<std::string, std::string>& data) {
                             auto it = data.find("DiscountPrice");
                             if (it == data.end()) return;
                             float f = 1.0f;
                             if (!parseFactor(it->second, f)) {
                                 eng::Log::warning("DiscountPrice '" + it->second.substr(0, 40) + "' is not a number; no discount");
                                 return;
                             }
                             // Packs for nothing (or for more than their price) are no discount.
                             if (f < MinDiscount || f > 1.0f) {
                                 eng::Log::warning("DiscountPrice " + it->second.substr(0, 40) + " is outside 0.1..1; no discount");
                                 f = 1.0f;
                             }
                             // "0.8" arrives here as 0.8, while "0.05" and "1.5" have been put
                             // back to 1.0. The limits 0.1 and 1 themselves are accepted.
                             setDiscount(f, true);
                         }),
                         eng::bindFn(this, [this](const std::string& report) {
                             eng::Log::info("DiscountPrice: " + report);
                             setDiscount(1.0f, true);
                         }));
}

// Subscribers hear of the connection first; the gift flags are requested after that, so their
// answer has its own event, OnGiftEvent.
void ServerSystem::onOwnConnect() {
    if (OnConnectEvent.hasSubscribers()) OnConnectEvent.invoke();
    CheckForGifts();
    if (MyServerTime)
        MyServerTime->GetTime([](ServerTime::DateTime t) { eng::Log::info("Time: " + ServerTime::Format(t)); }, nullptr);
    maybeCheckForUpdate();
}

void ServerSystem::onOwnConnectError(Error e) { eng::Log::info(std::string("Connection Failed... : ") + ErrorName(e)); }

void ServerSystem::CheckForGifts() {
    if (CurrentState != State::Online) return;
    BackEnd.GetTitleData(nullptr, eng::bindFn(this, [this](const std::map<std::string, std::string>& data) {
                             // Set even when no gift is on, which lets a reader tell "read, none
                             // active" from "not read yet". The list is rebuilt from nothing, so a
                             // repeated check adds no duplicates.
                             GiftUpdated = true;
                             Gifts.clear();
                             // Looks for the digit anywhere in the value, not for an equal text:
                             // "10" contains "1" and counts.
                             auto has1 = [&](const char* key, const char* digit) {
                                 auto it = data.find(key);
                                 return it != data.end() && it->second.find(digit) != std::string::npos;
                             };
                             for (const char* key : {"DerbyGift", "RamadanEvent", "EidyOffer", "EidyGift"})
                                 if (has1(key, "1")) Gifts.emplace_back(key);
                             for (const char* key : {"WantedPoster", "WantedShow"}) {
                                 if (!data.contains(key)) continue;
                                 // Digits 1 to 3 become suffixes 0 to 2, so WantedPoster with "2"
                                 // adds "WantedPoster1". The lowest digit present wins: "31" gives
                                 // "WantedPoster0", and the break allows one entry per key.
                                 for (int i = 0; i < 3; ++i) {
                                     if (has1(key, std::to_string(i + 1).c_str())) {
                                         Gifts.push_back(std::string(key) + std::to_string(i));
                                         break;
                                     }
                                 }
                             }
                             if (OnGiftEvent.hasSubscribers()) OnGiftEvent.invoke();
                         }),
                         [](const std::string& report) {
                             // A failed request leaves Gifts and GiftUpdated as they were and
                             // sends no OnGiftEvent.
                             eng::Log::info("Got error getting titleData:");
                             eng::Log::info(report);
                         });
}

// The prompt waits for the main menu: shown over a shop day or a
// conversation it would stop the player mid-action. Once per run.
void ServerSystem::maybeCheckForUpdate() {
    if (m_updateChecked || !m_menuShown || CurrentState != State::Online) return;
    // Set before the check, so it counts as done even if no update is found or the answer never
    // comes. Calling CheckForUpdate directly bypasses this limit.
    m_updateChecked = true;
    CheckForUpdate();
}

void ServerSystem::CheckForUpdate() {
    ServerUpdate::CheckUpdates([this](bool haveUpdate, bool force) {
        if (!haveUpdate) return;
        std::string link = eng::Analytics::client().remoteConfigValue("UpdateURL");
        const std::string store = MainManager::Instance ? MainManager::Instance->GetStoreURL() : "";
        // An unusable remote link gives way to the store's. An empty value or "none", in any case
        // and with blanks around it, is an expected setting and gives no warning.
        if (!ServerUpdate::IsUpdateLink(link)) {
            if (!link.empty() && lowerTrim(link) != "none") eng::Log::warning("UpdateURL is not an http(s) address; the store's is used");
            link = store;
        }
        // A forced update that could send the player nowhere would only close the game.
        if (force && !ServerUpdate::IsUpdateLink(link) && link != store) force = false;
        // Empty here means that neither the remote value nor the store gave a link, for instance
        // with no MainManager present. The forced prompt, which ends in quitting, then becomes a
        // question.
        if (force && link.empty()) {
            eng::Log::warning("a forced update without a link to update from; asked instead");
            force = false;
        }
        if (!MessageBox::Instance) {
            eng::Log::info("update available, but no message box to ask with");
            return;
        }
        if (force) {
            // The handlers hold their own copy of the link, since the player may answer long after
            // this function has returned.
            MessageBox::Instance->ShowMessage(kForceLine1, kForceLine2, eng::bindFn(this, [link] {
                                                  // The link is opened first, while the application is
                                                  // still running to do it.
                                                  eng::Services::urlOpener().open(link);
                                                  eng::Application::quit();
                                              }));
        } else {
            MessageBox::Instance->AskMeessage(kAskLine1, kAskLine2, eng::bindFn(this, [link](bool yes) {
                                                  if (yes) eng::Services::urlOpener().open(link);
                                              }));
        }
    });
}

} // namespace game
