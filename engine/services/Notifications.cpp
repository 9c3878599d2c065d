/*
 * Holds the installed notification service, or an in-memory one that logs, and implements the
 * schedule a service can keep. Notifications enter through put(), which keeps ids unique, and
 * leave through remove(), clear() or takeDue(). The fallback has no timer, so due ones are logged
 * only when deliverDue() is called. serialize() and parse() turn the schedule into text and back,
 * so their field order and the two escape helpers must change together.
 */
#include "engine/services/Notifications.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Until a real service is installed: the schedule in memory, due ones logged.
class LoggingNotificationService final : public INotificationService {
public:
    void registerChannel(const NotificationChannel& channel) override { Log::info("notifications: channel " + channel.id); }
    void send(const LocalNotification& n) override { m_schedule.put(n); }
    void cancel(int id) override { (void)m_schedule.remove(id); }
    void cancelAll() override { m_schedule.clear(); }
    std::vector<LocalNotification> scheduled() override { return m_schedule.items(); }
    void deliverDue(std::int64_t now) override {
        for (const auto& n : m_schedule.takeDue(now))
            Log::info("notification " + std::to_string(n.id) + " due: " + n.title + " / " + n.text + " (no notification service)");
    }

private:
    NotificationSchedule m_schedule;
};

std::shared_ptr<INotificationService>& slot() {
    static std::shared_ptr<INotificationService> s;
    return s;
}

// Tabs separate fields and newlines end records, so neither may appear raw inside a text. The
// backslash is doubled so that a typed backslash followed by t does not come back as a tab.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the end has no partner and is kept as it is.
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

void Notifications::set(std::shared_ptr<INotificationService> service) { slot() = std::move(service); }
INotificationService& Notifications::get() {
    if (!slot()) slot() = std::make_shared<LoggingNotificationService>();
    return *slot();
}
void Notifications::reset() { slot().reset(); }
// Wall-clock time on the same scale as fireTime, with the fraction of a second dropped; it jumps
// if the device's clock is changed.
std::int64_t Notifications::nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Removing the old record first keeps one per id, and a replaced notification moves to the end of
// the list.
void NotificationSchedule::put(const LocalNotification& n) {
    (void)remove(n.id);
    m_items.push_back(n);
}

bool NotificationSchedule::remove(int id) {
    return std::erase_if(m_items, [id](const LocalNotification& n) { return n.id == id; }) > 0;
}

// With now = 100 and fire times 120, 90 and 100, this returns 90 then 100 and keeps 120. The copy
// and the erase must use the same test, or a notification would be lost or delivered twice.
std::vector<LocalNotification> NotificationSchedule::takeDue(std::int64_t now) {
    std::vector<LocalNotification> due;
    for (const auto& n : m_items)
        if (n.fireTime <= now) due.push_back(n);
    std::erase_if(m_items, [now](const LocalNotification& n) { return n.fireTime <= now; });
    // Stable, so notifications due at the same second keep the order they were put in.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    return due;
}

std::string NotificationSchedule::serialize() const {
    std::string out;
    for (const auto& n : m_items) {
        out += std::to_string(n.id) + "\t" + std::to_string(n.fireTime) + "\t" + escape(n.channelId) + "\t" + escape(n.title) + "\t" +
               escape(n.text) + "\t" + escape(n.smallIcon) + "\t" + escape(n.largeIcon) + "\n";
    }
    return out;
}

NotificationSchedule NotificationSchedule::parse(const std::string& text, const std::string& where) {
    NotificationSchedule s;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before empty lines are skipped, so the logged number matches the line in the
        // text.
        ++number;
        if (line.empty()) continue;
        // Split by hand: empty fields (no icon) count too.
        std::vector<std::string> f(1);
        // Each tab opens a new field, so a record with no large icon ends in a tab and still
        // yields seven fields.
        for (char c : line) {
            if (c == '\t') f.emplace_back();
            else f.back() += c;
        }
        LocalNotification n;
        try {
            if (f.size() != 7) throw std::invalid_argument("fields");
            std::size_t used = 0;
            n.id = std::stoi(f[0], &used);
            // stoi stops at the first character that is not a digit: "12x" gives 12 with used = 2
            // of 3, which is refused here. Empty or out-of-range numbers throw by themselves and
            // land in the same catch.
            if (used != f[0].size()) throw std::invalid_argument("id");
            n.fireTime = std::stoll(f[1], &used);
            if (used != f[1].size()) throw std::invalid_argument("time");
        } catch (const std::exception&) {
            Log::error(where + ": line " + std::to_string(number) + " is not a notification (id, time, channel, title, text, icons); skipped");
            continue;
        }
        n.channelId = unescape(f[2]);
        n.title = unescape(f[3]);
        n.text = unescape(f[4]);
        n.smallIcon = unescape(f[5]);
        n.largeIcon = unescape(f[6]);
        // Going through put() means that when an id occurs twice, the later line wins.
        s.put(n);
    }
    return s;
}

} // namespace eng
