/*
 * Implements the in-memory store, the units of changes it commits, and access to the one store
 * shared by the process. Entries stay in a vector sorted by key, so lookups are binary searches
 * and entries() needs no sort. PlayerPrefs forwards to whichever store was set last, creating a
 * memory store on first use if there is none.
 */
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng {

PrefEntry* MemoryPrefsStore::find(const std::string& key) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const PrefEntry& e, const std::string& k) { return e.key < k; });
    if (it != m_entries.end() && it->key == key) return &*it;
    return nullptr;
}

void MemoryPrefsStore::put(const std::string& key, PrefValue v) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const PrefEntry& e, const std::string& k) { return e.key < k; });
    if (it != m_entries.end() && it->key == key) {
        it->value = std::move(v);
    } else {
        // lower_bound gave the first entry not less than the key, so inserting there keeps the
        // order find depends on.
        m_entries.insert(it, PrefEntry{key, std::move(v)});
    }
}

int32_t MemoryPrefsStore::getInt(const std::string& key, int32_t def) {
    auto* e = find(key);
    if (e == nullptr) return def;
    // No conversion between types: an int 1 read through getFloat gives the default.
    if (auto* p = std::get_if<int32_t>(&e->value)) return *p;
    return def;
}
float MemoryPrefsStore::getFloat(const std::string& key, float def) {
    auto* e = find(key);
    if (e == nullptr) return def;
    if (auto* p = std::get_if<float>(&e->value)) return *p;
    return def;
}
std::string MemoryPrefsStore::getString(const std::string& key, const std::string& def) {
    auto* e = find(key);
    if (e == nullptr) return def;
    if (auto* p = std::get_if<std::string>(&e->value)) return *p;
    return def;
}
void MemoryPrefsStore::setInt(const std::string& key, int32_t value) { put(key, value); }
void MemoryPrefsStore::setFloat(const std::string& key, float value) { put(key, value); }
void MemoryPrefsStore::setString(const std::string& key, const std::string& value) { put(key, value); }
bool MemoryPrefsStore::hasKey(const std::string& key) { return find(key) != nullptr; }
void MemoryPrefsStore::deleteKey(const std::string& key) {
    std::erase_if(m_entries, [&](const PrefEntry& e) { return e.key == key; });
}
void MemoryPrefsStore::deleteAll() { m_entries.clear(); }
void MemoryPrefsStore::commit(const PrefsUnit& unit) {
    // A unit holds one change per key, so the order of its changes doesn't affect the result.
    for (const auto& c : unit.changes()) {
        if (c.value) put(c.key, *c.value);
        else deleteKey(c.key);
    }
}

PrefsUnit& PrefsUnit::put(const std::string& key, std::optional<PrefValue> v) {
    // One change a key: the last one, so a unit's size is what it stores.
    std::erase_if(m_changes, [&](const PrefChange& c) { return c.key == key; });
    // A deletion is recorded too: setting "Coin" and then deleting it leaves one change, with
    // nullopt.
    m_changes.push_back(PrefChange{key, std::move(v)});
    return *this;
}

PrefsUnit& PrefsUnit::add(const PrefsUnit& later) {
    for (const auto& c : later.m_changes) put(c.key, c.value);
    return *this;
}
std::vector<PrefEntry> MemoryPrefsStore::entries() { return m_entries; }

namespace {
std::shared_ptr<IPrefsStore>& currentStore() {
    // Built on the first call, so it is ready even if used during another file's static
    // initialisation.
    static std::shared_ptr<IPrefsStore> s;
    return s;
}
} // namespace

void PlayerPrefs::setStore(std::shared_ptr<IPrefsStore> store) { currentStore() = std::move(store); }

IPrefsStore& PlayerPrefs::store() {
    auto& s = currentStore();
    // Also runs after setStore(nullptr), which therefore leads to a new, empty memory store.
    if (!s) s = std::make_shared<MemoryPrefsStore>();
    return *s;
}

std::string prefsToJson(const std::vector<PrefEntry>& entries) {
    // ordered_json keeps insertion order, so the output is sorted only because the entries are.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& e : entries) {
        std::visit([&](const auto& v) { j[e.key] = v; }, e.value);
    }
    // Written on one line; invalid UTF-8 is replaced, where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace eng
