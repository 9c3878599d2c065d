#include "game/online/ServerTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "game/online/OnlineAnswers.h"
#include "game/online/OnlineSettings.h"
#include "game/online/ServerSystem.h"

namespace game {

namespace {
constexpr int64_t kZoneOffsetMs = 12600LL * 1000;
// The calendar's own range (0001-01-01 to 9999-12-31, less the zone's
// offset): a time outside it would print as no date at all.
constexpr double kMinMs = -62135596800000.0;
constexpr double kMaxMs = 253402300799999.0 - static_cast<double>(kZoneOffsetMs);
} // namespace

// The result carries local wall-clock time in a type meant for UTC: with an offset of 3600
// seconds, 10:00 UTC comes out as 11:00.
ServerTime::DateTime ServerTime::DeviceNow() {
    if (LocalNow) return LocalNow();
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::time_point_cast<std::chrono::milliseconds>(now) + std::chrono::seconds(local.tm_gmtoff);
}

ServerTime::DateTime ServerTime::FromUnixMs(double ms) {
    if (!std::isfinite(ms)) ms = 0;
    ms = std::fmax(kMinMs, std::fmin(kMaxMs, ms));
    return DateTime{std::chrono::milliseconds(static_cast<int64_t>(std::floor(ms)) + kZoneOffsetMs)};
}

std::string ServerTime::Format(DateTime t) {
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one second
    // before the epoch gives 1969-12-31 and 86399 seconds, so 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd{day};
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(t - day).count();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<long long>(secs / 3600),
                  static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60));
    return buf;
}

void ServerTime::GetTime(std::function<void(DateTime)> result, std::function<void(const std::string&)> Error) {
    const auto elapsed = DeviceNow() - syncTime;
    // syncTime starts at year 1, so the first call always fetches. A failed fetch changes neither
    // field, and the next call tries again.
    if (elapsed >= std::chrono::hours(1)) {
        FetchUctTime(eng::bindFn(this, [this, result](DateTime answer) {
                         syncTime = DeviceNow();
                         serverTime = answer;
                         if (result) result(serverTime);
                     }),
                     eng::bindFn(this, [Error](const std::string& text) {
                         if (Error) Error(text);
                     }));
        return;
    }
    if (result) result(serverTime + elapsed);
}

void ServerTime::FetchUctTime(std::function<void(DateTime)> onDone, std::function<void(const std::string&)> onError) {
    if (!ServerSystem::Instance || ServerSystem::Instance->CurrentState != ServerSystem::State::Online) {
        // Without an online session the device clock is the answer, and GetTime stores it like any
        // other.
        if (onDone) onDone(DeviceNow());
        return;
    }
    const std::string url = TimeUrl.empty() ? OnlineSettings::Get().TimeUrl() : TimeUrl;
    eng::Http::client().get(url, eng::bindFn(this, [this, onDone, onError](const eng::HttpResult& r) {
        if (r.ok) {
            auto ms = OnlineAnswers::TimeText(r.body);
            if (ms.value) {
                if (onDone) onDone(FromUnixMs(static_cast<double>(*ms.value)));
                return;
            }
            eng::Log::info("time service: " + ms.error);
        } else {
            eng::Log::info("time service: " + r.error);
        }
        // Reached both when the request fails and when its body holds no readable time.
        askCloud(onDone, onError);
    }));
}

void ServerTime::askCloud(std::function<void(DateTime)> onDone, std::function<void(const std::string&)> onError) {
    // The session is tested again because it may have ended while the web request was running.
    if (!ServerSystem::Instance) {
        if (onError) onError("the back-end session is gone");
        return;
    }
    ServerSystem::Instance->BackEnd.ExecuteCloudFunction(
        "getUTC", eng::bindFn(this, [onDone, onError](const std::string& answer) {
            auto v = OnlineAnswers::CloudMessageValue(answer);
            if (v.value) {
                if (onDone) onDone(FromUnixMs(*v.value));
            } else if (onError) {
                onError("unknown error of the back-end (" + v.error + ")");
            }
        }),
        eng::bindFn(this, [onError](const std::string& report) {
            if (onError) onError(report);
        }));
}

} // namespace game
