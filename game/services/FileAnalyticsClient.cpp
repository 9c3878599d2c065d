/*
 * Writes events out and reads settings in, with nothing shared between the two halves. Both event
 * methods build a JSON object stamped by utcNow() and pass its text to append(), which opens and
 * closes the log for each event. Remote values sit in a map filled by initialize() or by the first
 * lookup, whichever comes first; later lookups stay in memory until initialize() runs again.
 * Failed reads and writes go to the log, and callers get no error from them.
 */
#include "game/services/FileAnalyticsClient.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace game {

namespace {

// UTC with milliseconds, e.g. 2024-05-01T12:00:00.125Z.
std::string utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // The fraction is taken from the clock itself because time_t is used for whole seconds:
    // 1714564800125 ms since the epoch leaves 125.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 print as 2024-05.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

} // namespace

FileAnalyticsClient::FileAnalyticsClient(std::filesystem::path dataDir)
    : m_events(dataDir / "analytics.jsonl"), m_remote(dataDir / "remote_config.json") {}

void FileAnalyticsClient::initialize() {
    m_initialized = true;
    loadRemoteConfig();
}

void FileAnalyticsClient::adEvent(eng::AnalyticsAdAction action, eng::AnalyticsAdType type, const std::string& network,
                                  const std::string& placement) {
    eng::Json j;
    j["time"] = utcNow();
    j["kind"] = "ad";
    j["action"] = eng::toString(action);
    j["adType"] = eng::toString(type);
    j["network"] = network;
    j["placement"] = placement;
    // The indent of -1 keeps the object on a single line, which a file of one record per line
    // needs. The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would
    // throw.
    append(j.dump(-1, ' ', false, eng::Json::error_handler_t::replace));
}

void FileAnalyticsClient::resourceEvent(eng::AnalyticsResourceFlow flow, const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId) {
    eng::Json j;
    j["time"] = utcNow();
    j["kind"] = "resource";
    j["flow"] = eng::toString(flow);
    j["currency"] = currency;
    // JSON has no infinities or NaN; they would make the line unreadable.
    if (std::isfinite(amount)) {
        j["amount"] = amount;
    } else {
        j["amount"] = nullptr;
    }
    j["itemType"] = itemType;
    j["itemId"] = itemId;
    append(j.dump(-1, ' ', false, eng::Json::error_handler_t::replace));
}

std::string FileAnalyticsClient::remoteConfigValue(const std::string& key) {
    // Tests the flag and not the map, so an absent or empty configuration is not read again at
    // each lookup.
    if (!m_loaded) loadRemoteConfig();
    auto it = m_values.find(key);
    // An unknown key and a key stored with an empty text look the same to the caller.
    return it == m_values.end() ? std::string{} : it->second;
}

void FileAnalyticsClient::loadRemoteConfig() {
    // Set before anything can fail, so a failed read also counts as the load and only initialize()
    // tries again.
    m_loaded = true;
    // Cleared first, so a key gone from the file disappears and a failed reload leaves no old
    // values behind.
    m_values.clear();
    std::error_code ec;
    if (!std::filesystem::exists(m_remote, ec)) return;
    std::ifstream in(m_remote, std::ios::binary);
    if (!in) {
        eng::Log::error(m_remote.string() + ": cannot be read; remote values are empty");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    eng::AssetResult<eng::Json> doc = eng::Resources::parseJson(text.str(), m_remote.string());
    if (!doc.value) {
        for (const auto& e : doc.errors) eng::Log::error(e + "; remote values are empty");
        return;
    }
    if (!doc.value->is_object()) {
        eng::Log::error(m_remote.string() + ": expected an object of key to value; remote values are empty");
        return;
    }
    for (const auto& [k, v] : doc.value->items()) {
        if (v.is_string()) {
            m_values[k] = v.get<std::string>();
        } else if (v.is_number() || v.is_boolean()) {
            // Kept as JSON text: true becomes "true" and 3 becomes "3". Strings take the branch
            // above because dump() would leave their quotes on.
            m_values[k] = v.dump();
        } else {
            eng::Log::error(m_remote.string() + ": field \"" + k + "\": expected a string, number or bool; it is ignored");
        }
    }
}

void FileAnalyticsClient::append(const std::string& line) {
    std::error_code ec;
    // The error is not looked at here: without the directory the open below fails and is reported
    // there.
    std::filesystem::create_directories(m_events.parent_path(), ec);
    std::ofstream out(m_events, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    // Flushed before the test, since a full disk may show only when the buffered bytes are
    // written; otherwise the failure would pass unseen in the destructor.
    out.flush();
    if (!out) {
        if (!m_writeFailed) eng::Log::error(m_events.string() + ": cannot append an analytics event; events are lost");
        m_writeFailed = true;
        return;
    }
    m_writeFailed = false;
}

} // namespace game
