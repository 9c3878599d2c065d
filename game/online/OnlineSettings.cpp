/*
 * Builds the addresses and limits of the online services on the first Get and keeps them in a
 * function-local static that later calls share. The asset's values come first, then the run's
 * override, which touches the back-end address alone. Setting an override or calling Reset empties
 * the cache, so the next Get reads the asset again.
 */
#include "game/online/OnlineSettings.h"

#include "engine/resources/Resources.h"

namespace game {

namespace {
std::optional<OnlineSettings>& cached() {
    static std::optional<OnlineSettings> s;
    return s;
}
std::optional<std::string>& overrideUrl() {
    static std::optional<std::string> u;
    return u;
}
std::string withoutSlash(std::string u) {
    while (!u.empty() && u.back() == '/') u.pop_back();
    return u;
}
} // namespace

// The reference points into the cache: SetBackendOverride and Reset destroy what it refers to, so
// fetch it again after either.
const OnlineSettings& OnlineSettings::Get() {
    if (!cached()) {
        OnlineSettings s;
        auto r = eng::Resources::load<OnlineSettings>("online/OnlineSettings", [](const eng::JsonReader& j) {
            OnlineSettings o;
            o.BackendUrl = j.str("backend_url", o.BackendUrl);
            o.TimeHost = j.str("time_host", "");
            o.GiftsUrl = j.str("gifts_url", "");
            o.BackUpTitleID = j.str("backup_title_id", o.BackUpTitleID);
            o.MaxCoinGift = j.optI32("max_coin_gift", o.MaxCoinGift);
            if (o.MaxCoinGift < 0) j.failField("max_coin_gift", "must be 0 or more");
            return o;
        });
        if (r.ok()) s = *r.value;
        // Applied outside the load, so the override holds even when the asset fails.
        if (overrideUrl()) s.BackendUrl = *overrideUrl();
        s.BackendUrl = withoutSlash(s.BackendUrl);
        cached() = s;
    }
    return *cached();
}

void OnlineSettings::SetBackendOverride(std::optional<std::string> url) {
    overrideUrl() = std::move(url);
    cached().reset();
}

void OnlineSettings::Reset() { cached().reset(); }

std::string OnlineSettings::TimeUrl() const {
    // Get has already trimmed BackendUrl; TimeHost is stored as written and loses its trailing
    // slashes here.
    return (TimeHost.empty() ? BackendUrl : withoutSlash(TimeHost)) + "/_webservices/currenttime.php";
}

std::string OnlineSettings::GiftServiceUrl() const { return GiftsUrl.empty() ? BackendUrl + "/gifts" : GiftsUrl; }

} // namespace game
