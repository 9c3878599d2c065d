#pragma once
// The desktop's local notifications. The schedule lives in the preferences
// store (one global key), so it survives a restart as a phone's does; what
// falls due while the game runs is shown through libnotify when a session bus
// is there, and written to the log otherwise (a headless run, CI).
#include <functional>
#include <string>

#include "engine/services/Notifications.h"

namespace notify {

class LibnotifyService final : public eng::INotificationService {
public:
    static constexpr const char* ScheduleKey = "Notifications-Schedule";

    // `appName` names the sender on the desktop.
    explicit LibnotifyService(std::string appName);
    ~LibnotifyService() override;
    LibnotifyService(const LibnotifyService&) = delete;
    LibnotifyService& operator=(const LibnotifyService&) = delete;

    void registerChannel(const eng::NotificationChannel& channel) override;
    void send(const eng::LocalNotification& notification) override;
    void cancel(int id) override;
    void cancelAll() override;
    std::vector<eng::LocalNotification> scheduled() override;
    void deliverDue(std::int64_t now) override;

    // Whether notifications reach a desktop (a session bus and a notification server).
    [[nodiscard]] bool canShow() const { return m_ready; }
    // Tests: what a shown notification would go through instead of libnotify.
    std::function<bool(const eng::LocalNotification&)> showOverride;

private:
    eng::NotificationSchedule load() const;
    void save(const eng::NotificationSchedule& s) const;
    bool show(const eng::LocalNotification& n);

    std::string m_appName;
    bool m_ready = false;
};

} // namespace notify
