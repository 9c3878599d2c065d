#pragma once
// The time from the server side, with a cache of one hour: the time web
// service first, the back-end's "getUTC" cloud function when that fails. An
// instant from the server is shown at +3:30 (the players' zone), as a date
// and time without zone.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class ServerTime final : public eng::Component {
public:
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
    static constexpr DateTime MinValue = DateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}.time_since_epoch()};

    DateTime serverTime = MinValue;
    DateTime syncTime = MinValue;
    // The time web service's full address; empty: from OnlineSettings.
    std::string TimeUrl;

    // The device's local clock (tests replace it).
    static inline std::function<DateTime()> LocalNow;

    void GetTime(std::function<void(DateTime)> result, std::function<void(const std::string&)> Error);
    void FetchUctTime(std::function<void(DateTime)> onDone, std::function<void(const std::string&)> onError);

    // Milliseconds since 1970-01-01 UTC, shown in the players' zone.
    [[nodiscard]] static DateTime FromUnixMs(double ms);
    // "YYYY-MM-DD HH:MM:SS".
    [[nodiscard]] static std::string Format(DateTime t);
    [[nodiscard]] static DateTime DeviceNow();

private:
    void askCloud(std::function<void(DateTime)> onDone, std::function<void(const std::string&)> onError);
};

} // namespace game
