/*
 * Links, clipboard text, shares and notifications pass from the game to small JavaScript
 * functions. A share ends in a browser promise, so its callback waits in a map under the share's
 * number until pump() finds an outcome. Notifications go into a schedule kept as one preference
 * string, which is read afresh for each operation and written back after a change. deliverDue()
 * must be called with the current time for due ones to be shown.
 */
#include "backends/web/WebServices.h"

#include <map>
#include <memory>

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

EM_JS(int, bz_open_url, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});
// The write is a promise, and a refusal by the browser is swallowed so that it doesn't surface as
// an unhandled rejection.
EM_JS(void, bz_clipboard_write, (const char* text), {
    const t = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(t).catch(() => {});
});
// Starts a share; its outcome is read back with bz_share_outcome: 0 waiting, 1 shared, 2 not, 3 copied instead.
EM_JS(int, bz_share_start, (const char* subject, const char* body), {
    const shares = Module.bzShares || (Module.bzShares = {next: 1, outcome: {}});
    const id = shares.next++;
    const title = UTF8ToString(subject);
    const text = UTF8ToString(body);
    shares.outcome[id] = 0;
    if (navigator.share) {
        // A rejected promise, as when the player closes the share sheet, gives 2, so the share
        // still ends.
        navigator.share({title: title, text: text}).then(() => { shares.outcome[id] = 1; }, () => { shares.outcome[id] = 2; });
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(() => { shares.outcome[id] = 3; }, () => { shares.outcome[id] = 2; });
    } else {
        // With neither API the share has failed before this call returns, yet its outcome is read
        // the same way as the others.
        shares.outcome[id] = 2;
    }
    return id;
});
// An outcome can be read once: a finished one is deleted as it is returned, and an unknown number
// answers 2, so no caller waits on it for ever.
EM_JS(int, bz_share_outcome, (int id), {
    const shares = Module.bzShares;
    if (!shares || !(id in shares.outcome)) return 2;
    const o = shares.outcome[id];
    if (o !== 0) delete shares.outcome[id];
    return o;
});
// 1 shown, 0 not allowed (the page asks on the next touch).
EM_JS(int, bz_notify, (const char* title, const char* text), {
    if (typeof Notification === "undefined") return 0;
    if (Notification.permission === "granted") {
        // Some browsers grant the permission but throw from this constructor; that counts as not
        // shown.
        try { new Notification(UTF8ToString(title), {body: UTF8ToString(text), icon: "icons/icon-192.png"}); return 1; }
        catch (e) { return 0; }
    }
    return 0;
});
// "default" means the player has neither allowed nor refused; after either answer there is nothing
// left to ask.
EM_JS(void, bz_notify_wanted, (), {
    if (typeof Notification !== "undefined" && Notification.permission === "default") Module.bzNotifyWanted = true;
});

namespace web {

bool isOpenableUrl(const std::string& url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
}

bool WebUrlOpener::open(const std::string& url) {
    if (!isOpenableUrl(url)) {
        eng::Log::warning("url: not opening '" + url + "' (only http, https and mailto links open)");
        return false;
    }
    eng::Log::info("url: opening " + url + " in a new tab");
    return bz_open_url(url.c_str()) != 0;
}

void WebClipboard::setText(const std::string& text) {
    m_last = text;
    bz_clipboard_write(text.c_str());
}

namespace {
// One map serves all the share sheets, which is why pump() can be static.
std::map<int, std::function<void(eng::ShareOutcome)>>& shares() {
    static std::map<int, std::function<void(eng::ShareOutcome)>> s;
    return s;
}
} // namespace

void WebShareSheet::share(const std::string& subject, const std::string& body, const std::string& imagePath,
                          std::function<void(eng::ShareOutcome)> done) {
    if (!imagePath.empty()) eng::Log::info("share: the browser's share takes the text; the picture stays in the game");
    const int id = bz_share_start(subject.c_str(), body.c_str());
    // Even a share that failed at once is only stored here, so the callback never runs inside
    // share().
    shares()[id] = std::move(done);
}

void WebShareSheet::pump() {
    for (auto it = shares().begin(); it != shares().end();) {
        const int o = bz_share_outcome(it->first);
        if (o == 0) {
            ++it;
            continue;
        }
        // The callback is taken out and its entry erased before it runs, so it may start another
        // share; a map's iterators survive the insertion.
        auto done = std::move(it->second);
        it = shares().erase(it);
        if (o == 3) eng::Log::info("share: this browser has no share sheet; the text was copied to the clipboard");
        // Text that was only copied gives Unknown, since nothing tells whether the player pasted
        // it anywhere.
        if (done) done(o == 1 ? eng::ShareOutcome::Shared : o == 3 ? eng::ShareOutcome::Unknown : eng::ShareOutcome::NotShared);
    }
}

eng::NotificationSchedule WebNotificationService::load() const {
    return eng::NotificationSchedule::parse(eng::PlayerPrefs::GetString(ScheduleKey), ScheduleKey);
}

void WebNotificationService::save(const eng::NotificationSchedule& s) const {
    eng::PlayerPrefs::SetString(ScheduleKey, s.serialize());
}

void WebNotificationService::registerChannel(const eng::NotificationChannel& channel) {
    eng::Log::info("notifications: channel '" + channel.id + "' (the browser has one kind of notification)");
}

void WebNotificationService::send(const eng::LocalNotification& notification) {
    eng::NotificationSchedule s = load();
    s.put(notification);
    save(s);
    bz_notify_wanted();
}

void WebNotificationService::cancel(int id) {
    eng::NotificationSchedule s = load();
    // The preference is rewritten only when something was removed, which spares a store write for
    // an unknown id.
    if (s.remove(id)) save(s);
}

void WebNotificationService::cancelAll() {
    if (!load().items().empty()) save(eng::NotificationSchedule{});
}

std::vector<eng::LocalNotification> WebNotificationService::scheduled() { return load().items(); }

void WebNotificationService::deliverDue(std::int64_t now) {
    eng::NotificationSchedule s = load();
    const auto due = s.takeDue(now);
    if (due.empty()) return;
    // Saved before anything is shown, so each due notification is handled once, whether or not the
    // browser shows it.
    save(s);
    for (const auto& n : due) {
        if (bz_notify(n.title.c_str(), n.text.c_str()) != 0) eng::Log::info("notification shown: " + n.title);
        else eng::Log::info("notification (not allowed by the player): " + n.title + ": " + n.text);
    }
}

} // namespace web
