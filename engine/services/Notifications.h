#pragma once
// Local notifications of the device: a channel, and notifications with an
// explicit id that fire at a time. The desktop's service (backends/notify)
// keeps the schedule in the preferences store and shows what falls due while
// the game runs; without one, a stand-in logs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTime = 0; // seconds since 1970-01-01 UTC
    std::string channelId;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Replaces a notification with the same id.
    virtual void send(const LocalNotification& notification) = 0;
    virtual void cancel(int id) = 0;
    virtual void cancelAll() = 0;
    // The notifications waiting to fire, by id.
    [[nodiscard]] virtual std::vector<LocalNotification> scheduled() = 0;
    // Shows what has fallen due by `now` (seconds since 1970) and forgets it.
    virtual void deliverDue(std::int64_t now) = 0;
};

class Notifications final {
public:
    static void set(std::shared_ptr<INotificationService> service);
    // The installed service, or an in-memory one that logs what it would show.
    [[nodiscard]] static INotificationService& get();
    static void reset();
    [[nodiscard]] static std::int64_t nowSeconds();
};

// The schedule as a service keeps it: one record per notification.
class NotificationSchedule final {
public:
    void put(const LocalNotification& n);
    bool remove(int id);
    void clear() { m_items.clear(); }
    // Removes and returns the notifications due by `now`, earliest first.
    [[nodiscard]] std::vector<LocalNotification> takeDue(std::int64_t now);
    [[nodiscard]] const std::vector<LocalNotification>& items() const { return m_items; }
    // One line per notification; text fields escaped. Bad lines are skipped with a log line.
    [[nodiscard]] std::string serialize() const;
    static NotificationSchedule parse(const std::string& text, const std::string& where);

private:
    std::vector<LocalNotification> m_items;
};

} // namespace eng
