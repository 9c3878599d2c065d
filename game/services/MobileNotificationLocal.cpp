/*
 * Turns the DailyNotifications list into scheduled notifications and polls the service for due
 * ones. start() registers the channel before sending, since each notification names it by
 * ChannelId. Sending and cancelling find the same notification through an id made from its
 * position in the list.
 */
#include "game/services/MobileNotificationLocal.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Notifications.h"

namespace game {

void MobileNotificationLocal::start() {
    eng::NotificationChannel channel;
    channel.id = ChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 3;
    channel.lockScreenVisibility = 0;
    eng::Notifications::get().registerChannel(channel);
    // Cancelled before sending, so an entry that SendNotification() now refuses does not keep its
    // earlier schedule.
    CancelDaily();
    SendDaily();
}

void MobileNotificationLocal::update() {
    m_sinceDelivery += eng::Time::unscaledDeltaTime();
    if (m_sinceDelivery < DeliverEvery) return;
    // Set to zero without carrying the rest over: a frame of 12 s leads to one delivery, not two.
    m_sinceDelivery = 0.0f;
    eng::Notifications::get().deliverDue(eng::Notifications::nowSeconds());
}

void MobileNotificationLocal::SendNotification(int id, const std::string& title, const std::string& desc, int minuteToGo) {
    // One of the two texts is enough; only a notification without both is refused.
    if (title.empty() && desc.empty()) {
        eng::Log::error("notifications: notification " + std::to_string(id) + " has neither title nor text; not scheduled");
        return;
    }
    if (minuteToGo < 0) {
        eng::Log::error("notifications: notification " + std::to_string(id) + " is due " + std::to_string(minuteToGo) +
                        " minutes from now, in the past; not scheduled");
        return;
    }
    eng::LocalNotification n;
    n.id = id;
    n.title = title;
    n.text = desc;
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    // Widened before multiplying, so a large minute count cannot overflow an int. 90 minutes add
    // 5400 seconds, and 0 is accepted as due now.
    n.fireTime = eng::Notifications::nowSeconds() + static_cast<std::int64_t>(minuteToGo) * 60;
    n.channelId = ChannelId;
    eng::Notifications::get().send(n);
}

void MobileNotificationLocal::CancelNotification(int id) { eng::Notifications::get().cancel(id); }

void MobileNotificationLocal::SendDaily() {
    for (std::size_t i = 0; i < DailyNotifications.size(); ++i) {
        const auto& d = DailyNotifications[i];
        // The third entry gets 1100 + 2 = 1102. CancelDaily() repeats this formula, so both must
        // change together; a refused entry leaves its id unused and does not shift the others.
        SendNotification(FirstDailyId + static_cast<int>(i), d.Title, d.Desc, d.TimeMinute);
    }
}

void MobileNotificationLocal::CancelDaily() {
    for (std::size_t i = 0; i < DailyNotifications.size(); ++i) CancelNotification(FirstDailyId + static_cast<int>(i));
}

// Reaches beyond the daily ids, to whatever else was sent through SendNotification().
void MobileNotificationLocal::CancelAllNotifications() { eng::Notifications::get().cancelAll(); }

} // namespace game
