/*
 * Stores the pending notifications as text under one preferences key and shows the due ones
 * through libnotify, falling back to the log. No schedule is kept in memory: each change loads it,
 * edits it and saves it whole. m_ready, set in the constructor, decides whether show() may use
 * libnotify and whether the destructor shuts it down.
 */
#include "backends/notify/LibnotifyService.h"

#include <cstdlib>

#include <libnotify/notify.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace notify {

LibnotifyService::LibnotifyService(std::string appName) : m_appName(std::move(appName)) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') {
        eng::Log::info("notifications: no session bus; due notifications go to the log");
        return;
    }
    m_ready = notify_init(m_appName.c_str()) != 0;
    if (!m_ready) eng::Log::warning("notifications: libnotify could not start; due notifications go to the log");
}

LibnotifyService::~LibnotifyService() {
    if (m_ready) notify_uninit();
}

void LibnotifyService::registerChannel(const eng::NotificationChannel& channel) {
    // A desktop has no channels; the id only travels with each notification.
    eng::Log::info("notifications: channel '" + channel.id + "' (" + channel.name + ")");
}

eng::NotificationSchedule LibnotifyService::load() const {
    return eng::NotificationSchedule::parse(eng::PlayerPrefs::GetString(ScheduleKey), std::string("preference ") + ScheduleKey);
}
void LibnotifyService::save(const eng::NotificationSchedule& s) const { eng::PlayerPrefs::SetString(ScheduleKey, s.serialize()); }

void LibnotifyService::send(const eng::LocalNotification& n) {
    auto s = load();
    s.put(n);
    save(s);
}
void LibnotifyService::cancel(int id) {
    auto s = load();
    // Written back only when remove() returns true, so other calls leave the preference untouched.
    if (s.remove(id)) save(s);
}
void LibnotifyService::cancelAll() { save({}); }
std::vector<eng::LocalNotification> LibnotifyService::scheduled() { return load().items(); }

void LibnotifyService::deliverDue(std::int64_t now) {
    auto s = load();
    const auto due = s.takeDue(now);
    // Leaves before save(), so a call with nothing due does not rewrite the preference.
    if (due.empty()) return;
    save(s); // first forget them: a crash while showing must not show them twice
    for (const auto& n : due) {
        // The notification has already left the stored schedule, so one that fails to show is
        // logged once and not tried again.
        if (!show(n)) eng::Log::info("notification " + std::to_string(n.id) + ": " + n.title + " / " + n.text);
    }
}

bool LibnotifyService::show(const eng::LocalNotification& n) {
    // Comes before the m_ready test, so the override also works without a session bus.
    if (showOverride) return showOverride(n);
    if (!m_ready) return false;
    NotifyNotification* note = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
    // Must start as null: GLib functions fill it only on failure, and the caller then frees it.
    GError* error = nullptr;
    const bool ok = notify_notification_show(note, &error) != 0;
    if (error != nullptr) {
        eng::Log::warning(std::string("notifications: could not show: ") + error->message);
        g_error_free(error);
    }
    // Gives back the reference that notify_notification_new returned.
    g_object_unref(G_OBJECT(note));
    return ok;
}

} // namespace notify
