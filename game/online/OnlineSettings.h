#pragma once
// Where the outside services are: read from the content asset
// "online/OnlineSettings" (content/online/OnlineSettings.json); the back-end
// address can be replaced for the run (the executable's --backend flag). The
// time host and the gift service default to the back-end itself.
#include <optional>
#include <string>

namespace game {

struct OnlineSettings final {
    std::string BackendUrl = "http://127.0.0.1:8420";
    std::string TimeHost;   // empty: the back-end
    std::string GiftsUrl;   // empty: the back-end's /gifts
    std::string BackUpTitleID = "BZRCH";
    // The most coins one gift may give: a larger coin gift is refused, so a
    // hostile gift service cannot fill the wallet.
    int MaxCoinGift = 100000;

    // The run's settings (the asset read once; a bad asset logs and keeps the defaults).
    [[nodiscard]] static const OnlineSettings& Get();
    static void SetBackendOverride(std::optional<std::string> url);
    // Forget what was read (tests).
    static void Reset();

    [[nodiscard]] std::string TimeUrl() const;
    [[nodiscard]] std::string GiftServiceUrl() const;
};

} // namespace game
