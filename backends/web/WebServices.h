#pragma once
// The browser's services behind the engine's interfaces: links in a new tab,
// the Clipboard API, the Web Share API (the clipboard where the browser has
// no share sheet) and the Notification API once the player has allowed it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Notifications.h"
#include "engine/services/Services.h"
#include "engine/services/ShareSheet.h"

namespace web {

class WebUrlOpener final : public eng::IUrlOpener {
public:
    // Only http(s) and mailto links are opened; anything else is refused (logged).
    bool open(const std::string& url) override;
};

// Writing goes to the system clipboard. Reading it needs a permission prompt
// the game has no place for, so text() gives what the game itself last wrote.
class WebClipboard final : public eng::IClipboard {
public:
    void setText(const std::string& text) override;
    [[nodiscard]] std::string text() override { return m_last; }

private:
    std::string m_last;
};

class WebShareSheet final : public eng::IShareSheet {
public:
    // The outcome comes from the browser's promise, on a later frame.
    void share(const std::string& subject, const std::string& body, const std::string& imagePath,
               std::function<void(eng::ShareOutcome)> done) override;
    // Runs the callbacks of the shares that ended (once a frame).
    static void pump();
};

// The schedule lives in the preferences store (as the desktop's does); what
// falls due while the page is open is shown by the Notification API when the
// player has allowed it (asked on the first touch after a notification was
// scheduled), and logged otherwise.
class WebNotificationService final : public eng::INotificationService {
public:
    static constexpr const char* ScheduleKey = "Notifications-Schedule";
    void registerChannel(const eng::NotificationChannel& channel) override;
    void send(const eng::LocalNotification& notification) override;
    void cancel(int id) override;
    void cancelAll() override;
    std::vector<eng::LocalNotification> scheduled() override;
    void deliverDue(std::int64_t now) override;

private:
    [[nodiscard]] eng::NotificationSchedule load() const;
    void save(const eng::NotificationSchedule& s) const;
};

// Whether `url` is one the game may open (http, https or mailto, no control characters).
[[nodiscard]] bool isOpenableUrl(const std::string& url);

} // namespace web
